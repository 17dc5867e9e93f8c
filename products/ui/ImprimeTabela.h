#pragma once
// The products program's one way of printing its sheets (the input-cost/BDI sheet and the stock
// cost sheet): the grid in landscape on the default printer with the title, the print time and
// the page numbers; without an installed printer, to a PDF file the user names.
#include <QString>

namespace comum {
class Grade;
}

namespace produtos {

// Prints the whole grid before returning; the caller has already asked the user.
void ImprimeTabela(comum::Grade& grade, const QString& titulo);

} // namespace produtos
