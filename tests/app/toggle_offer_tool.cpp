// Asks whether the association toggle would be offered, in a process of its
// own so that Wine can pose as another Windows version for it: ends with 1
// when offered, 0 when not.
#include "app/file_association.h"

int wmain() { return IsAssociationToggleOffered() ? 1 : 0; }
