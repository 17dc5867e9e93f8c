// Vedididu: the production reports typed from the shop floor's sheets against the fabrication
// orders, their search, the blank sheets, the period reports and the chart of concrete made.
#include "ui/FormVedididu.h"
#include "ui/Inicio.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Relatórios de Produção"), QStringLiteral("Vedididu"),
                                  QStringLiteral("Ajuda\\Vedididu.chm"),
                                  QStringLiteral("Módulo Relatórios de Produção")},
                                 [] { return new producao::FormVedididu; });
}
