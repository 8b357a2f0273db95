#pragma once

class CCommandLine;

// True when no other copy of the program runs. Otherwise the running copy
// comes forward and is handed the request as a DDE execute string, and this
// copy should end; a copy still starting, without a frame window yet,
// loses the request.
bool CheckSingleInstance(const CCommandLine& request);
