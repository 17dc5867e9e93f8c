// Tesmira: what the factory owes and is owed: purchases and the sales program's orders, with their
// instalments, items and deliveries.
#include "ui/Inicio.h"
#include "ui/Principal.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Contas a Pagar e Receber"), QStringLiteral("Tesmira"),
                                  QStringLiteral("Ajuda\\Tesmira.chm"),
                                  QStringLiteral("Módulo Contas a Pagar e Receber")},
                                 [] { return new pagar::Principal; });
}
