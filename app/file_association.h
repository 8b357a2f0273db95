#pragma once
#include <windows.h>

#include <string>

// The document class this program registers for ".vuv" files.
constexpr wchar_t kOwnClassName[] = L"Zandrel.Course.3";
// The class the extension can be handed over to, and taken back from.
constexpr wchar_t kOtherClassName[] = L"Vororid.Document";

// The current user's classes, below HKEY_CURRENT_USER: where the classes
// go when HKEY_CLASSES_ROOT itself may not be written (a standard account
// on Windows, which merges these into it). Wine's shell reads only
// HKEY_CLASSES_ROOT, so that is where they go whenever it can be written.
constexpr wchar_t kUserClassesKey[] = L"Software\\Classes";

// Makes this program the owner of ".vuv": the document class, its icon, the
// open, print and print-to verbs delivered through DDE, and the shell's New
// entry. Failed writes are ignored. True when the extension belonged to
// another class before, and the shell was told of the change.
bool RegisterFileAssociation();
// The same for the program at that path; an empty path changes nothing.
bool RegisterFileAssociationFor(const std::wstring& exePath);
// One verb under the class's "shell" key: a command line that starts the
// program waiting for DDE, and the DDE execute string for the request.
void RegisterShellVerb(HKEY shell, const std::wstring& verb, const std::wstring& ddeCommand,
                       const std::wstring& exePath);

// Gives ".vuv" to the other class, or takes it back; lasts until the next
// start of the program, which registers the association again.
void ToggleAssociation();
// True while ".vuv" is handed over; the DDE server then stays silent so
// that the other program can answer the shell.
bool IsAssociationHandedOver();
// The toggle is offered only when the other class is registered and the
// system still lets a program change an extension's owner by its default
// value (Windows 95, 98, Me and NT before version 6).
bool IsAssociationToggleOffered();
bool SystemAllowsAssociationToggle(DWORD platformId, DWORD majorVersion);
