// Ordalim: the cash book, day by day, with its balances, search, monthly archive and reports.
#include "ui/Inicio.h"
#include "ui/Livro.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Livro Caixa"), QStringLiteral("Ordalim"),
                                  QStringLiteral("Ajuda\\Contas.chm"), QStringLiteral("Módulo Livro Caixa")},
                                 [] { return new caixa::Livro; });
}
