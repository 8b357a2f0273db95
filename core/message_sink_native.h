#pragma once
// The native leg's stand-in for the message box: it records every message
// shown and answers as the test arranged, so no one has to press a button.
#include <string>
#include <vector>

#include "core/message_box.h"

struct CShownMessage {
  std::wstring text;
  MessageKind kind;
};

// Every message shown since the last ResetMessageSink, oldest first.
const std::vector<CShownMessage>& ShownMessages();

// The answer of every later box that offers a choice (Yes/No, OK/Cancel,
// Yes/No/Cancel); boxes with only OK answer Ok. Until set, a box answers
// with its default button, as if the user pressed Enter.
void SetMessageAnswer(MessageResult answer);

// The number of WarningBeep calls since the last ResetMessageSink.
int WarningBeepCount();

// Forgets the messages, the beeps and the preset answer.
void ResetMessageSink();
