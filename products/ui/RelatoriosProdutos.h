#pragma once
// The products program's report launcher: its four designs by number, shown in the common preview.
#include "ui/ImprimeRelatorio.h"
#include <QString>

namespace comum {
class BancoDados;
}

namespace produtos {

class Produtela;

// The program's designs: 1 CompCusto, 2 Compsele, 3 rproduto, 4 rtabprec, each on the open
// database with the company logo; nullptr for any other number.
comum::ListaRelatorios RelatoriosProdutos(comum::BancoDados& banco, const QString& caminhoLogo);

// A new instance of design Numero in a new preview window shown modally; both are released when
// the preview closes. The preview covers the main window on each activation.
void ImprimeRelatorio(Produtela& janela, int Numero);
// The same with another list of designs (tests).
void ImprimeRelatorio(int Numero, const comum::ListaRelatorios& lista);

} // namespace produtos
