/*
 * Answers every message box at once, without a window: ShowMessage appends to a single static
 * record, which the query functions read. A preset answer is returned unchecked, so Yes can come
 * back from an OK/Cancel box.
 */
#include "core/message_box.h"
#include "core/message_sink_native.h"

namespace {
struct CMessageSink {
  std::vector<CShownMessage> shown;
  bool answered = false;
  MessageResult answer = MessageResult::Ok;
  int beeps = 0;
};

CMessageSink& Sink() {
  static CMessageSink sink;
  return sink;
}

// Must agree with the styles in the Windows version, where only YesNo moves the default to its
// second button.
MessageResult DefaultButtonOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::YesNo: return MessageResult::No;
    case MessageKind::YesNoCancel: return MessageResult::Yes;
    default: return MessageResult::Ok;
  }
}

bool OffersChoice(MessageKind kind) {
  return kind == MessageKind::YesNo || kind == MessageKind::OkCancel || kind == MessageKind::YesNoCancel;
}
}  // namespace

MessageResult ShowMessage(const std::wstring& text, MessageKind kind) {
  CMessageSink& sink = Sink();
  sink.shown.push_back({text, kind});
  if (OffersChoice(kind) && sink.answered) return sink.answer;
  return DefaultButtonOf(kind);
}

void WarningBeep() { ++Sink().beeps; }

const std::vector<CShownMessage>& ShownMessages() { return Sink().shown; }

void SetMessageAnswer(MessageResult answer) {
  Sink().answered = true;
  Sink().answer = answer;
}

int WarningBeepCount() { return Sink().beeps; }

// Assigns into the same object, so a reference from ShownMessages stays valid but then sees an
// empty list.
void ResetMessageSink() { Sink() = CMessageSink(); }
