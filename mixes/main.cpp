// Traços de Concreto: the factory's concrete mixes, their variants, materials, costs and the one
// variant in use that the other programs read by mix number.
#include "ui/Inicio.h"
#include "ui/Traco.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Traços de Concreto"), QStringLiteral("Deviro"),
                                  QStringLiteral("Ajuda\\Traços de Concreto.chm"),
                                  QStringLiteral("Módulo Traços de Concreto")},
                                 [] { return new tracos::Traco; });
}
