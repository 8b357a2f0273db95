#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/spec_list.h"

CObsNumSequence* CCourse::FindOrCreateNumberSequence(const CObsNumStyle* style,
                                                     std::optional<bool> filled,
                                                     const std::wstring* label) {
  const int32_t kind = label != nullptr ? GetObsLabelKind(*label) : kDigitLabel;
  CObsNumSequence* best = nullptr;
  for (CObsNumSequence* sequence : numberSequences) {
    if (style != nullptr ? sequence->style != style
                         : !specList->IsObsNumStyleAllowed(sequence->style->GetId()))
      continue;
    if (filled && sequence->filled != *filled) continue;
    if (label != nullptr && sequence->kind != kind) continue;
    // The first in set order among equal stamps.
    if (best == nullptr || sequence->stamp > best->stamp) best = sequence;
  }
  if (best != nullptr) return best;
  if (style == nullptr) style = &GetObsNumStyle(specList->GetDefaultObsNumStyle());
  best = new CObsNumSequence(this, style, filled.value_or(false), kind);
  numberSequences.insert(best);
  return best;
}

void CCourse::DeleteNumberSequences() {
  // Runs before the shapes are destroyed: a number that left its sequence
  // now would renumber the others and reorder the shape set being torn down.
  for (CObsNumSequence* sequence : numberSequences) {
    for (CObsNum* number : sequence->numbers) number->sequence = nullptr;
    delete sequence;
  }
  numberSequences.clear();
}
