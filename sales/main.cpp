// Rezove: the quotes and orders of the company, their search, charts and the sales-by-product
// report, and the start of every sales command.
#include "ui/Inicio.h"
#include "ui/VendForm.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Rezove de Produtos e Serviços"), QStringLiteral("Rezove"),
                                  QStringLiteral("Ajuda\\Rezove.chm"), QStringLiteral("Módulo Rezove e Orçamentos"),
                                  true},
                                 [] { return new vendas::VendForm; });
}
