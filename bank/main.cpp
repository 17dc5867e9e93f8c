// Quiroza: the bank accounts, their movement register, balances, reconciliation and archive.
#include "ui/Controle.h"
#include "ui/Inicio.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Controle Bancário"), QStringLiteral("Quiroza"),
                                  QStringLiteral("Ajuda\\Quiroza.chm"), QStringLiteral("Módulo Controle Bancário.")},
                                 [] { return new banco::Controle; });
}
