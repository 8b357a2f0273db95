#pragma once
#include <cstdint>

// Every notification goes through a reference-counted handle to a callback
// of one argument. It lives in core rather than with the controls because
// the course model, which may depend on core only, notifies its view through
// it too. Single-threaded: the counts are plain integers.
template <typename T>
class CEventListener {
 public:
  class CImpl {
   public:
    virtual ~CImpl() = default;
    virtual void Invoke(T arg) = 0;

    int32_t GetRefCount() const { return m_refCount; }

   protected:
    CImpl() = default;

   private:
    friend class CEventListener;
    CImpl(const CImpl&) = delete;
    CImpl& operator=(const CImpl&) = delete;

    // A new implementation starts with the one reference its first handle
    // takes over.
    int32_t m_refCount = 1;
  };

  // A program-wide function as the receiver.
  class CStaticImpl final : public CImpl {
   public:
    explicit CStaticImpl(void (*function)(T)) : m_function(function) {}
    void Invoke(T arg) override { m_function(arg); }

   private:
    void (*m_function)(T);
  };

  CEventListener() = default;
  // Takes over the reference the implementation was made with.
  explicit CEventListener(CImpl* impl) : m_impl(impl) {}
  CEventListener(const CEventListener& other) : m_impl(other.m_impl) { AddRef(); }
  // Replace and release: a different implementation releases the stored one
  // first; storing the one already held changes no count.
  CEventListener& operator=(const CEventListener& other) {
    if (m_impl != other.m_impl) {
      Release();
      m_impl = other.m_impl;
      AddRef();
    }
    return *this;
  }
  ~CEventListener() { Release(); }

  bool IsNull() const { return m_impl == nullptr; }
  CImpl* GetImpl() const { return m_impl; }

  // Firing: nothing without a listener. No reference is taken for the call.
  void Invoke(T arg) const {
    if (m_impl != nullptr) m_impl->Invoke(arg);
  }

 private:
  void AddRef() {
    if (m_impl != nullptr) ++m_impl->m_refCount;
  }
  void Release() {
    if (m_impl != nullptr && --m_impl->m_refCount == 0) delete m_impl;
    m_impl = nullptr;
  }

  CImpl* m_impl = nullptr;
};

// A member operation of a receiving object. The receiver is not kept alive:
// it must outlive the notifier or remove the listener first.
template <typename T, typename C>
class CMemberEventListener final : public CEventListener<T>::CImpl {
 public:
  CMemberEventListener(C* object, void (C::*member)(T)) : m_object(object), m_member(member) {}
  void Invoke(T arg) override { (m_object->*m_member)(arg); }

 private:
  C* m_object;
  void (C::*m_member)(T);
};

// C is the class that declares the member, which may be a second base of
// the receiver: the object pointer is converted to it here, so the stored
// pointer already carries the adjustment (the sanitizer misreads a member
// call whose member pointer adjusts the object).
template <typename T, typename C, typename R>
CEventListener<T> MakeMemberListener(R* object, void (C::*member)(T)) {
  return CEventListener<T>(new CMemberEventListener<T, C>(object, member));
}

template <typename T>
CEventListener<T> MakeStaticListener(void (*function)(T)) {
  return CEventListener<T>(new typename CEventListener<T>::CStaticImpl(function));
}
