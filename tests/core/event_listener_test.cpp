/*
 * Checks the shared ownership and the call forwarding of CEventListener. Handles share one counted
 * implementation; CCountingImpl reports its deletion through an outside counter, and GetRefCount
 * shows how many handles hold it. CNotifier stores a handle through its setter and passes fired
 * values on to a member function, a static function or nothing.
 */
#include "core/event_listener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A notifier as controls hold one: a listener member with a by-value setter.
struct CNotifier {
  // The by-value parameter holds a reference of its own until the call ends, so counts read
  // afterwards include only the member and the caller's handles.
  void SetListener(CEventListener<int> listener_) { listener = listener_; }
  void Fire(int value) const { listener.Invoke(value); }
  CEventListener<int> listener;
};

// Counts its own deletion so tests see exactly when the last handle goes.
class CCountingImpl final : public CEventListener<int>::CImpl {
 public:
  // The counter lives in the test and must outlast the implementation, since it is read after the
  // deletion.
  explicit CCountingImpl(int* deleted_) : deleted(deleted_) {}
  ~CCountingImpl() override { ++*deleted; }
  void Invoke(int arg) override { received.push_back(arg); }

  int* deleted;
  std::vector<int> received;
};

// Being the first base and not empty, it moves CReceiverPart away from the start of CReceiver, so
// a call that failed to adjust the object pointer would miss the part.
struct CFirstBase {
  virtual ~CFirstBase() = default;
  int padding = 7;
};

struct CReceiverPart {
  void OnEvent(int value) { received.push_back(value); }
  std::vector<int> received;
};

// The receiving part is the second base, as in a window whose panel part
// takes the repaint calls.
struct CReceiver : CFirstBase, CReceiverPart {
  void OnOwnEvent(int value) { own.push_back(value); }
  std::vector<int> own;
};

std::vector<int> g_staticReceived;
void StaticReceiver(int value) { g_staticReceived.push_back(value); }

TEST(EventListener, SettingTheStoredImplementationAgainKeepsItsCount) {
  int deleted = 0;
  CNotifier notifier;
  CEventListener<int> handle(new CCountingImpl(&deleted));
  notifier.SetListener(handle);
  EXPECT_EQ(handle.GetImpl()->GetRefCount(), 2);
  notifier.SetListener(handle);
  EXPECT_EQ(handle.GetImpl()->GetRefCount(), 2);
  // Stores the member's own handle back into it; releasing before taking the new reference must
  // not drop the implementation.
  notifier.SetListener(notifier.listener);
  EXPECT_EQ(handle.GetImpl()->GetRefCount(), 2);
  EXPECT_EQ(deleted, 0);
}

TEST(EventListener, ReplacingTheOnlyReferenceDeletesAtOnce) {
  int deletedFirst = 0;
  int deletedSecond = 0;
  CNotifier notifier;
  // The temporary handle is gone after this statement, which leaves the member as the only owner.
  notifier.SetListener(CEventListener<int>(new CCountingImpl(&deletedFirst)));
  EXPECT_EQ(notifier.listener.GetImpl()->GetRefCount(), 1);
  notifier.SetListener(CEventListener<int>(new CCountingImpl(&deletedSecond)));
  EXPECT_EQ(deletedFirst, 1);
  EXPECT_EQ(deletedSecond, 0);
  notifier.SetListener(CEventListener<int>());
  EXPECT_EQ(deletedSecond, 1);
  EXPECT_TRUE(notifier.listener.IsNull());
}

TEST(EventListener, LastHandleOfSeveralDeletes) {
  int deleted = 0;
  {
    CEventListener<int> a(new CCountingImpl(&deleted));
    {
      CEventListener<int> b = a;
      CEventListener<int> c;
      c = b;
      // The handles a, b and c each hold one reference; leaving the inner block gives back two.
      EXPECT_EQ(a.GetImpl()->GetRefCount(), 3);
    }
    EXPECT_EQ(a.GetImpl()->GetRefCount(), 1);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);
}

TEST(EventListener, MemberListenerHandedToSetterEndsWithCountOne) {
  CReceiver receiver;
  CNotifier notifier;
  notifier.SetListener(MakeMemberListener(&receiver, &CReceiver::OnOwnEvent));
  // The factory must not keep a reference, or the implementation would never be deleted.
  EXPECT_EQ(notifier.listener.GetImpl()->GetRefCount(), 1);
  notifier.Fire(3);
  EXPECT_EQ(receiver.own, std::vector<int>{3});
}

TEST(EventListener, MemberOfSecondBaseReachesThatPart) {
  CReceiver receiver;
  CNotifier notifier;
  notifier.SetListener(MakeMemberListener(&receiver, &CReceiverPart::OnEvent));
  notifier.Fire(5);
  notifier.Fire(-1);
  EXPECT_EQ(receiver.received, (std::vector<int>{5, -1}));
  EXPECT_TRUE(receiver.own.empty());
}

TEST(EventListener, StaticListenerCallsTheFunction) {
  // The vector is global and keeps its values between runs of the test.
  g_staticReceived.clear();
  CNotifier notifier;
  notifier.SetListener(MakeStaticListener(&StaticReceiver));
  notifier.Fire(42);
  EXPECT_EQ(g_staticReceived, std::vector<int>{42});
}

TEST(EventListener, NullHandlesDoNothing) {
  CNotifier never;
  never.Fire(1);
  CEventListener<int> empty;
  CEventListener<int> copy = empty;
  copy = empty;
  EXPECT_TRUE(copy.IsNull());
  never.SetListener(copy);
  never.Fire(2);
  EXPECT_TRUE(never.listener.IsNull());
}

TEST(EventListener, ReferenceArgumentsArriveUncopied) {
  struct CSink {
    void Take(const std::vector<int>& v) { seen = &v; }
    const std::vector<int>* seen = nullptr;
  } sink;
  CEventListener<const std::vector<int>&> listener = MakeMemberListener(&sink, &CSink::Take);
  const std::vector<int> value{1, 2};
  listener.Invoke(value);
  // Comparing addresses proves that no copy was made on the way, which equal contents would not.
  EXPECT_EQ(sink.seen, &value);
}

}  // namespace
