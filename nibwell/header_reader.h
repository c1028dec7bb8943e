// Reading headers into plain documentation data, record by record. The documentation set
// (`Nibwell`) keeps what it reads; the command hands each record to its writers and forgets it.
#ifndef NIBWELL_HEADER_READER_H_
#define NIBWELL_HEADER_READER_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nibwell/comment_dialect.h>
#include <nibwell/documentation.h>
#include <nibwell/nibwell_diagnostic.h>
#include <nibwell/nibwell_export.h>

namespace nibwell {

using TypeTable = std::map<std::string, std::string>;

// The size of the largest example file read, in bytes; a larger one reads as empty, with a
// warning.
inline constexpr std::uintmax_t kDefaultExampleSizeLimit = std::uintmax_t(1) << 20;

// Takes the records of a header, each as soon as it is read, in header order.
class NIBWELL_EXPORT RecordSink {
 public:
  virtual ~RecordSink();
  // A function comment outside a documented class.
  virtual void addFunction(FunctionDoc function) = 0;
  // A class comment, with the method comments of its body.
  virtual void addClass(ClassDoc record) = 0;

  // Whether the sink takes the functions no comment documents. Only then does the reader follow
  // the code around the comments, which costs time.
  virtual bool takesUndocumented() const { return false; }
  // A public function that no comment documents, read from the code: a free function of a
  // namespace, or a method of a documented class (`className`, as the code names the class). The
  // record holds its name, return and parameter types (mapped by the tables) and declaration,
  // and no text.
  virtual void addUndocumented(FunctionDoc function);
  // What the code of a documented class shows beyond its comments (bases, constants, enumerators),
  // once its body is closed: before the class itself is added. Only for a sink that takes
  // undocumented functions.
  virtual void addClassCode(ClassCode code);
  // A name the code gives the module itself, outside all classes: an enumerator, a constant, a
  // variable or a macro with a value. Only for a sink that takes undocumented functions.
  virtual void addModuleAttribute(ClassCode::Attribute attribute);
};

// Reads headers with one pair of type tables, the function table for return types and the
// parameter table for parameter types. An example file that many tags name is read once per
// reader, and only when it holds at most `exampleSizeLimit` bytes. `dialect` says which comments
// are read.
class NIBWELL_EXPORT HeaderReader {
 public:
  HeaderReader(TypeTable functionTypes, TypeTable parameterTypes,
               std::uintmax_t exampleSizeLimit = kDefaultExampleSizeLimit,
               CommentDialect dialect = CommentDialect::kNibwell);
  ~HeaderReader();
  HeaderReader(const HeaderReader&) = delete;
  HeaderReader& operator=(const HeaderReader&) = delete;

  // Reads the header at `path`, resolving example file names in `exampleDirectory`, and hands
  // every warning to `onDiagnostic` (when set) as soon as it is known, naming the file `path`, in
  // line order (those of a comment once the declaration after it is read). A
  // header that is not a regular file that can be opened reads as empty; a regular file that
  // cannot be read into memory throws std::system_error, and memory running out std::bad_alloc.
  void readFile(const std::string& path, const std::string& exampleDirectory, RecordSink& records,
                const NibwellDiagnosticHandler& onDiagnostic = nullptr);

  // The same for a header held in memory, which warnings name `name`.
  void readText(std::string_view text, const std::string& name, const std::string& exampleDirectory,
                RecordSink& records, const NibwellDiagnosticHandler& onDiagnostic = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace nibwell

#endif  // NIBWELL_HEADER_READER_H_
