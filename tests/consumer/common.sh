# Shared steps of the consumer tests, sourced by their scripts.

# Creates the work directory $work, removed again when the script exits however it exits.
make_work_directory() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/nibwell-consumer.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# install_nibwell CMAKE BUILD_DIR CONFIG PREFIX
# Installs the build tree under test, then moves the installed tree to PREFIX: whatever still
# points at the directory it was installed into fails the test instead of passing by luck.
# DESTDIR keeps even a file with an absolute destination inside the work directory, where it
# fails the test rather than landing in the real file system.
install_nibwell() {
  local cmake=$1 build_dir=$2 config=$3 prefix=$4
  local root=$work/install-root staged=/nibwell-staging outside
  if ! DESTDIR=$root "$cmake" --install "$build_dir" ${config:+--config "$config"} \
    --prefix "$staged" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install $build_dir"
    return 1
  fi
  outside=$(find "$root" -mindepth 1 -maxdepth 1 ! -name "${staged#/}")
  if [ -n "$outside" ]; then
    echo "FAIL: installed outside the prefix: ${outside//$root/}"
    return 1
  fi
  mv "$root$staged" "$prefix"
}

# The consumer must find nibwell in the prefix alone, not in the build tree.
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH
