#pragma once
#include <cstddef>
#include <memory>
#include <string>

// Zeroed storage for count elements: inside the object up to 200, on the heap
// above. Most texts handed to and from the system are short, and these
// buffers live on the stack of the call that needs them.
template <typename T>
class CTextStorage {
 public:
  static constexpr size_t kInline = 200;

  explicit CTextStorage(size_t count)
      : heap_(count > kInline ? new T[count]() : nullptr), data_(heap_ ? heap_.get() : inline_) {}
  CTextStorage(const CTextStorage&) = delete;
  CTextStorage& operator=(const CTextStorage&) = delete;

  T* Data() { return data_; }
  const T* Data() const { return data_; }

 private:
  T inline_[kInline] = {};
  std::unique_ptr<T[]> heap_;
  T* data_;
};

// A buffer of capacity + 1 UTF-16 units for calls that fill a caller's buffer.
class CWideTextBuffer {
 public:
  explicit CWideTextBuffer(size_t capacity);

  wchar_t* Data() { return units_.Data(); }
  size_t Capacity() const { return capacity_; }
  // The contents up to the first zero.
  std::wstring ToString() const;

 private:
  size_t capacity_;
  CTextStorage<wchar_t> units_;
};

// A buffer of length + 1 bytes of ANSI code-page text, filled by the caller,
// and its UTF-16 twin of as many units for the conversion.
class CAnsiTextBuffer {
 public:
  explicit CAnsiTextBuffer(size_t length);

  char* Data() { return bytes_.Data(); }
  size_t Length() const { return length_; }
  // The bytes converted from the ANSI code page, up to the first zero.
  std::wstring ToWide();

 private:
  size_t length_;
  CTextStorage<char> bytes_;
  CTextStorage<wchar_t> wide_;
};

// The ANSI code-page form of a wide string, terminating zero included.
// Characters the code page lacks become its default character.
class CAnsiFromWide {
 public:
  explicit CAnsiFromWide(const std::wstring& text);

  const char* Data() const { return bytes_.Data(); }
  // The bytes produced, the terminating zero included; 0 when the
  // conversion failed, and then Data() is empty.
  size_t Size() const { return size_; }

 private:
  size_t size_;
  CTextStorage<char> bytes_;
};

// Equal ignoring the case of ASCII letters, as the C runtime compares wide
// strings in the "C" locale.
bool EqualNoCase(const std::wstring& a, const std::wstring& b);
