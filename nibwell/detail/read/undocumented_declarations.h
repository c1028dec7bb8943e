// Reading the public functions that no comment documents, from the code around the comments, for
// the stub. Only a sink that asks for them pays for it. Not installed.
#ifndef NIBWELL_DETAIL_UNDOCUMENTED_DECLARATIONS_H_
#define NIBWELL_DETAIL_UNDOCUMENTED_DECLARATIONS_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/code_lexer.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/header_reader.h>

namespace nibwell::detail {

// Follows the code of a header through its blocks, line by line as the readers read it. In
// namespaces and extern "C" blocks a declaration is a free function; in the body of a documented
// class, under its public access, a method; every other block (a function body, a nested or
// undocumented class, an initializer) is skipped. Each function declared there that no comment
// documents goes to the sink at once, with its types from the tables and no text; at the end of a
// documented class, its public bases, data, enumerators and whether SWIG can construct it. The
// enumerators, variables and constant macros outside classes go to the sink as the module's.
// Templates, destructors, deleted functions and what does not read as a function declaration are
// left out.
class UndocumentedDeclarations {
 public:
  UndocumentedDeclarations(const ReadContext& context, RecordSink& records);

  // Follows one more line, one that a reader did not take.
  void see(std::string_view line);
  // A reader took the rest of the comment that the line seen last opened, through its "*/".
  void commentTaken() { code_.commentTaken(); }
  // A reader took a function comment and the declaration after it but for its last line, which
  // comes next: the statement that ends there is documented. Returns whether the module has what
  // it declares: false under a class's protected or private access.
  bool functionCommentTaken();
  // The line seen last opened a class comment: the class defined next is documented.
  void classCommentOpened() { classDocumented_ = true; }

 private:
  // A block whose declarations are read: a namespace (or extern "C"), a documented class or an
  // enum.
  struct Scope {
    // The name of the class or namespace; for an enum, what its enumerators' names start with.
    std::string name;
    bool isClass = false;
    bool isPublic = true;
    bool isLabelled = false;  // whether an access label set isPublic
    // The enumerators of an enum in a documented class go to the class's code.
    bool isEnum = false;
    ClassCode code;
    // The type aliases of a class ("typedef const Value* pointer"), by name.
    std::map<std::string, std::string, std::less<>> aliases;
  };

  void token(const CodeToken& token);
  void character(char c, char next);
  void endStatement();
  void clearStatement();
  void openBlock();
  void closeBlock();
  bool takeAccess();
  void read(std::string_view statement);
  bool readData(std::string_view statement, Scope* scope);
  static bool readAlias(std::string_view statement, Scope& scope);
  static void readPointee(const Declaration& declaration, Scope& scope);
  void takeDirectiveLine(std::string_view line);
  void readMacro(std::string_view definition);
  void takeEnumerators(const std::string& prefix);
  std::string namespaceName() const;

  const ReadContext& context_;
  RecordSink& records_;
  CodeLexer code_;
  std::vector<Scope> scopes_;
  // How deep the braces of skipped blocks go at this point.
  int skippedDepth_ = 0;
  // Whether the skipped block is a class nested in a documented one.
  bool skipsNestedClass_ = false;
  int parentheses_ = 0;
  bool documented_ = false;
  bool classDocumented_ = false;
  // The code of the statement read so far, and over how many lines.
  std::string statement_;
  int statementLines_ = 0;
  // The directive read so far, over the lines its backslashes join.
  std::string directive_;
  // The macros read that make constants, with their Python types: a later macro may use them.
  std::map<std::string, std::string, std::less<>> macroTypes_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_UNDOCUMENTED_DECLARATIONS_H_
