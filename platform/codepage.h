#pragma once
// Model texts are 8-bit strings in the Windows-1251 code page: the world file
// stores one byte per character. These convert them for display and editing.
#include <QString>
#include <optional>
#include <string>

QString from_cp1251(const std::string& text);
// Characters the code page lacks become "?".
std::string to_cp1251(const QString& text);
// Whether every character of a text has a byte in the code page (to_cp1251
// then keeps the text as it is).
bool in_cp1251(const QString& text);
// The first character of a text that the code page lacks (a character outside
// the basic plane as one), or none.
std::optional<char32_t> first_outside_cp1251(const QString& text);
