// Contas: the five-level chart of accounts, its search, the chart printout and the named report
// definitions with the receipts-and-expenses report.
#include "ui/Contas.h"
#include "ui/Inicio.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Duvavoza de Contas"), QStringLiteral("Contas"),
                                  QStringLiteral("Ajuda\\Contas.chm"),
                                  QStringLiteral("Módulo Duvavoza Plano de Contas")},
                                 [] { return new contas::Contas; });
}
