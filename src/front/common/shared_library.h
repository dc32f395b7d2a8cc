#pragma once
// A shared library opened when it is first needed rather than at every
// start: a program that never uses it never maps it, nor pays for its
// relocations. Its functions are declared beside it, each typed from the
// library's own declaration:
//
//   SharedLibrary libpng{"libpng16.so.16"};
//   LibraryFunction<decltype(::png_write_row)> write_row{libpng, "png_write_row"};
//   ... if (libpng.Open(why)) write_row(png, row);

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace front {

class SharedLibrary {
 public:
  // The names it is installed under, tried in order.
  SharedLibrary(std::initializer_list<const char*> names) : names_(names) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens the first of the names that opens and has every function declared
  // with it, once; false, with why in `error` (and every function null),
  // where none does. The library stays open for the rest of the run.
  bool Open(std::string& error);

 private:
  template <class F>
  friend class LibraryFunction;
  struct Function {
    const char* name;
    void* address = nullptr;
    Function* next = nullptr;
  };
  void Declare(Function& function) {
    function.next = functions_;
    functions_ = &function;
  }
  bool TryOpen(const char* name);

  std::vector<const char*> names_;
  Function* functions_ = nullptr;
  std::once_flag once_;
  bool opened_ = false;
  std::string error_;
};

// A function of a library, of the type F of its declaration; null until the
// library is open. It converts to a pointer to the function, and so is
// called as the function itself.
template <class F>
class LibraryFunction {
 public:
  LibraryFunction(SharedLibrary& library, const char* name) : function_{name} { library.Declare(function_); }
  LibraryFunction(const LibraryFunction&) = delete;
  LibraryFunction& operator=(const LibraryFunction&) = delete;

  operator F*() const { return reinterpret_cast<F*>(function_.address); }  // NOLINT: called as the function

 private:
  SharedLibrary::Function function_;
};

}  // namespace front
