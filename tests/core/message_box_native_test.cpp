/*
 * Checks the message sink that stands in for a real message box in native builds. ShowMessage
 * records its text and kind and returns an answer at once, which the tests read back through
 * ShownMessages or the return value. Messages, beeps and the chosen answer last between calls, so
 * each test starts from ResetMessageSink.
 */
#include <gtest/gtest.h>

#include "core/message_box.h"
#include "core/message_sink_native.h"

namespace {
class MessageSink : public testing::Test {
 protected:
  void SetUp() override { ResetMessageSink(); }
};

// The order matters: the answer tables below are matched to these kinds by index.
const MessageKind kAllKinds[] = {MessageKind::Error,    MessageKind::Information, MessageKind::Warning,
                                 MessageKind::YesNo,    MessageKind::OkCancel,    MessageKind::YesNoCancel};
}  // namespace

TEST_F(MessageSink, RecordsEveryMessageInOrder) {
  ShowMessage(L"first", MessageKind::Error);
  ShowMessage(L"second", MessageKind::YesNo);
  ASSERT_EQ(ShownMessages().size(), 2u);
  EXPECT_EQ(ShownMessages()[0].text, L"first");
  EXPECT_EQ(ShownMessages()[0].kind, MessageKind::Error);
  EXPECT_EQ(ShownMessages()[1].text, L"second");
  EXPECT_EQ(ShownMessages()[1].kind, MessageKind::YesNo);
}

TEST_F(MessageSink, AnswersWithTheDefaultButtonUntilToldOtherwise) {
  const MessageResult defaults[] = {MessageResult::Ok,  MessageResult::Ok, MessageResult::Ok,
                                    MessageResult::No,  MessageResult::Ok, MessageResult::Yes};
  // A set answer applies only to kinds that ask something. The first three keep returning Ok,
  // while YesNo returns even a Cancel it has no button for.
  const MessageResult afterCancel[] = {MessageResult::Ok,     MessageResult::Ok,     MessageResult::Ok,
                                       MessageResult::Cancel, MessageResult::Cancel, MessageResult::Cancel};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ShowMessage(L"?", kAllKinds[i]), defaults[i]) << i;
  SetMessageAnswer(MessageResult::Cancel);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ShowMessage(L"?", kAllKinds[i]), afterCancel[i]) << i;
}

TEST_F(MessageSink, ResetForgetsMessagesBeepsAndAnswer) {
  // Yes differs from the OkCancel default, so an answer that outlived the reset would show in the
  // last check.
  SetMessageAnswer(MessageResult::Yes);
  ShowMessage(L"x", MessageKind::OkCancel);
  WarningBeep();
  WarningBeep();
  EXPECT_EQ(WarningBeepCount(), 2);
  ResetMessageSink();
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_EQ(WarningBeepCount(), 0);
  EXPECT_EQ(ShowMessage(L"x", MessageKind::OkCancel), MessageResult::Ok);
}
