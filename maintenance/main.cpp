// Dadirurizi: the maintenance of the shared database (check, repair and compaction, zip backups,
// monthly archives).
#include "core/VerificaBanco.h"
#include "ui/Dadirurizi.h"
#include "ui/Inicio.h"

int main(int argc, char** argv) {
    comum::IdentidadePrograma identidade{QStringLiteral("Manutenção dos Arquivos"), QStringLiteral("Dadirurizi"),
                                         QStringLiteral("Ajuda\\Dadirurizi.chm"), QStringLiteral("Módulo Dadirurizi")};
    identidade.abrindoBanco = manut::AbrindoBanco;
    return comum::IniciaPrograma(argc, argv, identidade, [] { return new manut::Dadirurizi; });
}
