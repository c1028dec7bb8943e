// Following the classes of a header for the Doxygen dialect, whose method comments stand in class
// bodies that no nibwell comment marks. Not installed.
#ifndef NIBWELL_DETAIL_READ_CLASS_BODIES_H_
#define NIBWELL_DETAIL_READ_CLASS_BODIES_H_

#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/code_lexer.h>
#include <nibwell/detail/read/namespace_scope.h>
#include <nibwell/header_reader.h>

namespace nibwell::detail {

// The name of the class that a statement ending in "{" defines ("template <class T> class LIB_API
// Name final : public Base"), or empty where it defines none (an enum, a function, an initializer).
// `isClassKey` tells a "class", whose members are private until a label says otherwise.
std::string_view definedClassName(std::string_view statement, bool& isClassKey);

// Follows the blocks of the code, from the lexer's tokens: namespaces, class bodies (named
// "Outer::Inner" when nested, with their access) and every other block. A class gets the comment
// read just before its head and the method comments of its body, and goes to the sink when its
// body closes, if any comment documents it.
class ClassBodies {
 public:
  ClassBodies(RecordSink& records, const NamespaceScope& scope);

  // Follows one more line of code.
  void see(std::string_view line);
  // A reader took the rest of the comment that the line seen last opened, and what of the
  // statement came before it.
  void commentTaken();

  // Where the code is: directly in a class body, directly in a namespace (or at the top), or
  // elsewhere (a function body, an initializer).
  enum class Place { kClass, kNamespace, kOther };
  Place place() const;
  // Whether the class the code is in has public access at this point.
  bool isPublic() const;
  // The class the code is directly in, as the records name it.
  const std::string& className() const;

  // The text of a member comment ("///<", "//!<", "/**<", "/*!<") that the line seen last holds
  // after a statement directly in a class or namespace, and that statement without its ";";
  // both empty where it holds none.
  struct MemberComment {
    std::string statement;
    std::string text;
  };
  const MemberComment& memberComment() const { return memberComment_; }

  // The next class whose body opens before a statement ends takes this comment's record.
  void expectClass(ClassDoc comment);
  // A method comment of the class the code is directly in.
  void addMethod(FunctionDoc method);
  // The header has ended: its classes still open go to the sink as they are.
  void finish();

 private:
  struct Block {
    Place kind = Place::kOther;
    bool isPublic = true;
    bool isDocumented = false;
    ClassDoc record;
    std::vector<FunctionDoc> methods;
  };

  void mark(char c);
  void open();
  void close();
  void takeAccessLabel();
  void comment(std::string_view text);

  RecordSink& records_;
  const NamespaceScope& scope_;
  CodeLexer code_;
  std::vector<Block> blocks_;
  std::string statement_;
  std::string lastStatement_;  // the statement that the last ";" ended
  MemberComment memberComment_;
  bool expecting_ = false;
  ClassDoc expected_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_CLASS_BODIES_H_
