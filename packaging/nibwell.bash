# bash completion for nibwell                              -*- shell-script -*-
# Installed as <completionsdir>/nibwell, where bash-completion loads it the first time nibwell
# is completed. The options come from `nibwell --help` itself, so a new option completes as
# soon as the program has it.

# The warning names, as the manual's table (docs/diagnostics.md) lists them.
_nibwell_warning_names="missing-example missing-type unmapped-type early-class-end text-dropped
missing-name invalid-target class-description-replaced duplicate-tag unterminated-comment
unread-comment carriage-return-lines name-mismatch param-mismatch const-mismatch duplicate-param
missing-declaration escaped-bytes unknown-command"

# Every value that -W takes: all warnings on, all as errors, and each name on, off, as an error
# and not as an error.
_nibwell_warning_values()
{
    local name
    printf '%s\n' all error
    for name in $_nibwell_warning_names; do
        printf '%s\n' "$name" "no-$name" "error=$name" "no-error=$name"
    done
}

# Completes $1, the value of -W, and puts $2 before each candidate. Bash replaces only what
# follows an "=" in the word, so after "error=" or "no-error=" the candidates are the names.
_nibwell_complete_warning()
{
    if [[ $1 == *=* ]]; then
        COMPREPLY=($(compgen -W "$_nibwell_warning_names" -- "${1#*=}"))
    else
        COMPREPLY=($(compgen -P "$2" -W "$(_nibwell_warning_values)" -- "$1"))
    fi
}

_nibwell()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -o | --output | -t | --types | --stubs)
            _filedir
            return
            ;;
        -e | --examples)
            _filedir -d
            return
            ;;
        --style)
            COMPREPLY=($(compgen -W 'default sphinx' -- "$cur"))
            return
            ;;
        --comments)
            COMPREPLY=($(compgen -W 'nibwell doxygen both' -- "$cur"))
            return
            ;;
        -W)
            _nibwell_complete_warning "$cur" ""
            return
            ;;
        -h | --help | --version)
            return
            ;;
    esac
    $split && return

    case $cur in
        -W*)
            _nibwell_complete_warning "${cur#-W}" -W
            ;;
        -*)
            COMPREPLY=($(compgen -W '$(_parse_help "$1")' -- "$cur"))
            ;;
        *)
            _filedir
            ;;
    esac
} &&
    complete -F _nibwell nibwell

# ex: filetype=sh
