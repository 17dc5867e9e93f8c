#pragma once
// The report-definition editor: a small borderless dialog, dragged by its panel or picture, with
// the report's name and the tree of the whole chart. It works on the main window's state
// (ModoRelatorio, NomeRelatorioAtual, CodigoRelatorioAtual, the report list) as its caller left it.
#include <QDialog>

namespace contas {

class Contas;

class ArvRelat : public QDialog {
    Q_OBJECT
public:
    explicit ArvRelat(Contas& janela);
    // Shows the editor modally in the window's ModoRelatorio; afterwards ModoRelatorio is 0 and
    // NomeRelatorioAtual holds the name box's text.
    void Abre();

private:
    Contas& janela_;
};

} // namespace contas
