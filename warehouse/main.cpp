// Duzerarivuza: the tool warehouse (tools, employees and who holds which tool).
#include "ui/AlmoxaForm.h"
#include "ui/Inicio.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Controle do Duzerarivuza"), QStringLiteral("Duzerarivuza"),
                                  QStringLiteral("Ajuda\\Duvavoza.chm"), QStringLiteral("Módulo Duzerarivuza")},
                                 [] { return new almox::AlmoxaForm; });
}
