#include <nibwell/detail/read/doxygen_markup.h>

#include <algorithm>
#include <cstdint>

#include <nibwell/detail/text/character_set.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

struct Entity {
  std::string_view name;
  std::string_view text;
};

// The named HTML entities that comments use, sorted by name.
constexpr Entity kEntities[] = {
    {"Alpha", "\u0391"},  {"Delta", "\u0394"},  {"Omega", "\u03A9"},   {"Sigma", "\u03A3"},
    {"alpha", "\u03B1"},  {"amp", "&"},         {"apos", "'"},         {"beta", "\u03B2"},
    {"bull", "\u2022"},   {"cent", "\u00A2"},   {"copy", "\u00A9"},    {"deg", "\u00B0"},
    {"delta", "\u03B4"},  {"divide", "\u00F7"}, {"epsilon", "\u03B5"}, {"euro", "\u20AC"},
    {"gamma", "\u03B3"},  {"ge", "\u2265"},     {"gt", ">"},           {"hellip", "\u2026"},
    {"infin", "\u221E"},  {"lambda", "\u03BB"}, {"larr", "\u2190"},    {"laquo", "\u00AB"},
    {"ldquo", "\u201C"},  {"le", "\u2264"},     {"lsquo", "\u2018"},   {"lt", "<"},
    {"mdash", "\u2014"},  {"micro", "\u00B5"},  {"middot", "\u00B7"},  {"minus", "\u2212"},
    {"mu", "\u03BC"},     {"nbsp", " "},        {"ndash", "\u2013"},   {"ne", "\u2260"},
    {"omega", "\u03C9"},  {"para", "\u00B6"},   {"phi", "\u03C6"},     {"pi", "\u03C0"},
    {"plusmn", "\u00B1"}, {"pound", "\u00A3"},  {"quot", "\""},        {"raquo", "\u00BB"},
    {"rarr", "\u2192"},   {"rdquo", "\u201D"},  {"reg", "\u00AE"},     {"rsquo", "\u2019"},
    {"sect", "\u00A7"},   {"sigma", "\u03C3"},  {"sup2", "\u00B2"},    {"sup3", "\u00B3"},
    {"tau", "\u03C4"},    {"theta", "\u03B8"},  {"times", "\u00D7"},   {"trade", "\u2122"},
    {"yen", "\u00A5"},
};

struct Tag {
  std::string_view name;
  std::string_view markup;
};

// The HTML tags that become inline markup, opening and closing alike.
constexpr Tag kTags[] = {
    {"b", "**"},    {"strong", "**"}, {"i", "*"},    {"em", "*"},   {"tt", "``"},
    {"code", "``"}, {"br", "\n"},     {"br/", "\n"}, {"p", ""},     {"ul", ""},
    {"ol", ""},     {"li", "- "},     {"span", ""},  {"small", ""}, {"a", ""},
};

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void appendUtf8(std::uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The entity at `at` ("&deg;", "&#176;", "&#xB0;") appended as its character; returns where the
// line goes on, or `at` where no entity known stands there.
std::size_t appendEntity(std::string_view line, std::size_t at, std::string& out) {
  std::size_t end = line.find(';', at);
  if (end == std::string_view::npos || end - at > 10) return at;
  std::string_view name = line.substr(at + 1, end - at - 1);
  if (!name.empty() && name[0] == '#') {
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    std::uint32_t code = 0;
    std::string_view digits = name.substr(hex ? 2 : 1);
    for (char c : digits) {
      int value = c >= '0' && c <= '9'          ? c - '0'
                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : -1;
      if (value < 0) return at;
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
    }
    if (digits.empty() || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
      return at;
    }
    appendUtf8(code, out);
    return end + 1;
  }
  auto entity = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                                 [](const Entity& e, std::string_view n) { return e.name < n; });
  if (entity == std::end(kEntities) || entity->name != name) return at;
  out += entity->text;
  return end + 1;
}

// The HTML tag at `at` appended as markup; returns where the line goes on, or `at` where it is no
// tag known.
std::size_t appendTag(std::string_view line, std::size_t at, std::string& out) {
  std::size_t end = line.find('>', at);
  if (end == std::string_view::npos) return at;
  std::string_view name = trimmed(line.substr(at + 1, end - at - 1));
  if (!name.empty() && name[0] == '/') name.remove_prefix(1);
  // The name alone, without attributes ("a href=..."); HTML's names are the same in any case.
  name = name.substr(0, std::min(name.find(' '), name.size()));
  auto sameName = [name](std::string_view known) {
    return name.size() == known.size() &&
           std::equal(name.begin(), name.end(), known.begin(),
                      [](char a, char b) { return (a | 0x20) == b; });
  };
  for (const Tag& tag : kTags) {
    if (sameName(tag.name)) {
      out += tag.markup;
      return end + 1;
    }
  }
  return at;
}

// The word after a command, from `at`: up to white space, without the punctuation that ends a
// sentence.
std::string_view wordAt(std::string_view line, std::size_t at) {
  while (at < line.size() && isWhiteSpace(line[at])) ++at;
  std::size_t end = at;
  while (end < line.size() && !isWhiteSpace(line[end])) ++end;
  std::string_view word = line.substr(at, end - at);
  while (!word.empty() && std::string_view(".,;:!?)").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return word;
}

// The characters that reStructuredText may read as markup in plain text: a backslash escapes, a
// "*" opens emphasis, a "|" a substitution, a backtick interpreted text, and "_" ends a reference.
constexpr CharacterSet kReStructuredTextMarks("\\*|`_");

// Whether inline markup may open at `at`, `width` long, as reStructuredText has it: after the
// line's start, white space or an opening punctuation, and before text.
bool mayOpenMarkup(std::string_view line, std::size_t at, std::size_t width) {
  if (at + width >= line.size() || isWhiteSpace(line[at + width])) return false;
  return at == 0 || isWhiteSpace(line[at - 1]) ||
         std::string_view("-:/'\"<([{").find(line[at - 1]) != std::string_view::npos;
}

// Whether inline markup may close at `at`, `width` long: after text, and before the line's end,
// white space or a punctuation that ends a phrase.
bool mayCloseMarkup(std::string_view line, std::size_t at, std::size_t width) {
  if (at == 0 || isWhiteSpace(line[at - 1])) return false;
  std::size_t after = at + width;
  return after >= line.size() || isWhiteSpace(line[after]) ||
         std::string_view("-.,:;!?\\/'\")]}>").find(line[after]) != std::string_view::npos;
}

// Whether the stars at `at` open an emphasis that the line closes, as Markdown's *text* and
// **text** do: such stars are markup, any other that may open emphasis is text.
bool opensClosedEmphasis(std::string_view line, std::size_t at) {
  std::size_t width = line.compare(at, 2, "**") == 0 ? 2 : 1;
  if (!mayOpenMarkup(line, at, width)) return false;
  std::string_view marker = line.substr(at, width);
  for (std::size_t close = line.find(marker, at + width); close != std::string_view::npos;
       close = line.find(marker, close + 1)) {
    if (mayCloseMarkup(line, close, width)) return true;
  }
  return false;
}

// Whether the underscore at `at` ends a word as a reference does ("settings_", "word__", "[1]_"):
// after a letter, a digit or "]", at the end of a run of one or two, before white space, a
// punctuation or the line's end, in a word that starts with no underscore ("__init__" is text).
bool endsReference(std::string_view line, std::size_t at) {
  if (at == 0 || (!isWordCharacter(line[at - 1]) && line[at - 1] != ']')) return false;
  std::size_t end = at + 1;
  if (end < line.size() && line[end] == '_') ++end;
  if (!mayCloseMarkup(line, at, end - at)) return false;
  std::size_t start = at;
  while (start > 0 && !isWhiteSpace(line[start - 1])) --start;
  return line[start] != '_';
}

// Whether the "*", "|" or "_" at `at` of a line's text would be read as markup.
bool readAsMarkup(std::string_view line, std::size_t at) {
  switch (line[at]) {
    case '*':
      return mayOpenMarkup(line, at, 1) && !opensClosedEmphasis(line, at);
    case '|':
      return mayOpenMarkup(line, at, 1);
    default:
      return at > 0 && line[at - 1] != '_' && endsReference(line, at);
  }
}

// Appends a character that is text wherever it stands, escaped where reStructuredText may read it
// as markup.
void appendCharacter(char c, std::string& out) {
  if (kReStructuredTextMarks.holds(c)) out += '\\';
  out += c;
}

// The characters a backslash escapes in Doxygen, shown as they are.
constexpr std::string_view kEscaped = "\\@&$#<>%\".|";

// Commands that format the word after them, and how.
struct WordCommand {
  std::string_view name;
  std::string_view markup;
};
constexpr WordCommand kWordCommands[] = {
    {"p", "``"}, {"c", "``"}, {"ref", "``"}, {"a", "*"}, {"e", "*"}, {"em", "*"}, {"b", "**"},
};

// Commands whose name is all that goes: the words after them stay as they are.
constexpr std::string_view kDroppedCommands[] = {"link", "endlink", "li",      "arg",
                                                 "n",    "brief",   "details", "anchor"};

// Appends the command at `at`, `end` its end; returns where the line goes on.
std::size_t appendCommand(std::string_view line, std::size_t at, std::size_t end, std::string& out,
                          std::vector<UnknownCommand>& unknown) {
  std::string_view name = line.substr(at + 1, end - at - 1);
  for (const WordCommand& command : kWordCommands) {
    if (command.name != name) continue;
    std::string_view word = wordAt(line, end);
    if (word.empty()) return end;
    out.append(command.markup).append(word).append(command.markup);
    std::size_t after = static_cast<std::size_t>(word.data() + word.size() - line.data());
    // "\ref name "text"" shows the text alone, as Doxygen does.
    std::size_t quote = after < line.size() ? line.find_first_not_of(' ', after) : after;
    if (name == "ref" && quote != std::string_view::npos && quote < line.size() &&
        line[quote] == '"') {
      std::size_t close = line.find('"', quote + 1);
      if (close != std::string_view::npos) {
        out.resize(out.size() - word.size() - 4);
        out.append(line.substr(quote + 1, close - quote - 1));
        return close + 1;
      }
    }
    return after;
  }
  if (name == "n") {
    out += '\n';
    return end;
  }
  if (std::find(std::begin(kDroppedCommands), std::end(kDroppedCommands), name) !=
      std::end(kDroppedCommands)) {
    // The blank after the name goes with it.
    return end < line.size() && line[end] == ' ' ? end + 1 : end;
  }
  unknown.push_back({std::string(1, line[at]) + std::string(name), at});
  out += name;
  return end;
}

// Appends the formula from `at`, just after "\f$", to its closing "\f$" as :math:`...`.
std::size_t appendFormula(std::string_view line, std::size_t at, std::string& out) {
  std::size_t close = line.find("\\f$", at);
  if (close == std::string_view::npos) close = line.size();
  out.append(":math:`").append(trimmed(line.substr(at, close - at))).append("`");
  return std::min(line.size(), close + 3);
}

// The characters that may open markup: a command, an entity, a tag, a backtick; and those that
// reStructuredText may read as markup.
constexpr CharacterSet kMarkupStarts("\\@&<`*|_");

}  // namespace

std::size_t commandEnd(std::string_view line, std::size_t at) {
  if (at > 0 && (isWordCharacter(line[at - 1]) || line[at - 1] == '\\')) return at;
  std::size_t end = at + 1;
  while (end < line.size() && isWordCharacter(line[end])) ++end;
  if (end == at + 1 || !((line[at + 1] >= 'a' && line[at + 1] <= 'z') ||
                         (line[at + 1] >= 'A' && line[at + 1] <= 'Z'))) {
    return at;
  }
  return end;
}

void appendMarkedUp(std::string_view line, std::string& out, std::vector<UnknownCommand>& unknown) {
  std::size_t at = 0;
  while (at < line.size()) {
    // The text up to the next character that may open markup goes as it is.
    std::size_t stop = kMarkupStarts.findIn(line, at);
    out.append(line.substr(at, stop - at));
    if ((at = stop) == line.size()) return;
    char c = line[at];
    std::size_t next = at;
    if (c == '\\' && line.compare(at, 3, "\\f$") == 0) {
      next = appendFormula(line, at + 3, out);
    } else if (c == '\\' && at + 1 < line.size() &&
               kEscaped.find(line[at + 1]) != std::string_view::npos) {
      appendCharacter(line[at + 1], out);
      next = at + 2;
    } else if (c == '@' && line.compare(at, 2, "@@") == 0) {
      // "@@" is "\@", an at sign, as any command may open with "@" or "\".
      out += '@';
      next = at + 2;
    } else if (c == '\\' && line.compare(at, 3, "\\::") == 0) {
      out += "::";
      next = at + 3;
    } else if (c == '@' || c == '\\') {
      std::size_t end = commandEnd(line, at);
      if (end != at) next = appendCommand(line, at, end, out, unknown);
    } else if (c == '*' || c == '|' || c == '_') {
      if (readAsMarkup(line, at)) out += '\\';
      out += c;
      next = at + 1;
    } else if (c == '&') {
      next = appendEntity(line, at, out);
    } else if (c == '<') {
      next = appendTag(line, at, out);
    } else if (c == '`' && line.compare(at, 2, "``") != 0) {
      std::size_t close = line.find('`', at + 1);
      if (close != std::string_view::npos && close > at + 1) {
        out.append("``").append(line.substr(at + 1, close - at - 1)).append("``");
        next = close + 1;
      }
    } else if (c == '`') {
      std::size_t close = line.find("``", at + 2);
      if (close != std::string_view::npos) {
        out.append(line.substr(at, close + 2 - at));
        next = close + 2;
      }
    }
    if (next == at) appendCharacter(line[next++], out);
    at = next;
  }
}

}  // namespace nibwell::detail
