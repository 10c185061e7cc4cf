#pragma once

#include <QString>

class QTextDocument;

namespace fractonix::ui {

//! Colour of the two lead-in lines of the legal text.
inline constexpr const char* lead_in_colour = "#00008B";

//! Fills `document` with the licence statement, the credits and the library credits, with their
//! links, italic headings, dark-blue lead-ins and one bold word. The document's default font is
//! the base of every style.
void fill_legal_text(QTextDocument& document);

} // namespace fractonix::ui
