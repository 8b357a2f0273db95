#pragma once
#include <cstdint>

#include "core/ui_text.h"

class CDialogTemplate;
class CMnemonicGroup;
class CMnemonicItem;

// The items of the print dialog's own template: the system dialog's printer
// choice, print-to-file box and copy count where it looks for them, the
// course list with Add and Clear, and the preview area; every other control
// the system dialog expects stands hidden off the dialog.
void BuildPrintDialogTemplate(CDialogTemplate& dialogTemplate);

// The preferred width, in horizontal dialog units, of a push button with the
// caption, as the toolkit's buttons measure it.
int32_t MeasureButtonLabel(CLS::Id id);
// The caption's width in the dialog font, in horizontal dialog units, plus 4.
int32_t MeasureLabel(CLS::Id id);
// Gives the item the text and puts it into the access-key group.
CMnemonicItem& InitTemplateLabel(CMnemonicItem& item, CLS::Id id, CMnemonicGroup& group);
