#pragma once

// Installs the dialogs of the paths, measuring lines, obstacle numbers,
// figures and start/finish lines behind the model's seams: the maker of
// each kind's dialog and the moving of its values. Needs the base's
// installation (InstallShapeDialogs) as well.
void InstallAnnotationDialogs();
