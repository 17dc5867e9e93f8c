#pragma once
// The program-wide values each program keeps for its run, named as the rules use them.
// One instance per process, reached through programa().
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace comum {

class BancoDados;
class Cursor;

// What a program tells the common start-up about itself.
struct IdentidadePrograma {
    QString titulo;       // shown on the start-up window, used in error reports
    QString executavel;   // file name without extension ("Duvavoza"); settings are kept under it
    QString arquivoAjuda; // e.g. "Ajuda\\Duvavoza.chm"
    QString assuntoEmail; // subject of the support mail
    // A missing database file gets its own message ("O arquivo empresa.mdb não foi encontrado.")
    // rather than the one for a file that is missing or not a database.
    bool avisaBancoAusente = false;
    // The program's own database check in place of the common AbrindoBanco (the maintenance
    // program's); the same results.
    std::function<int()> abrindoBanco = nullptr;
};

struct Programa {
    IdentidadePrograma identidade;
    QString pastaPrograma;             // folder of the executable, ending in a separator
    QString pastaDados;                // first line of Caminho.dad, unchanged
    QString CaminhoBanco;              // pastaDados + "Dados\\empresa.mdb"
    std::unique_ptr<BancoDados> banco; // the open database of the run
    std::unique_ptr<Cursor> empresa;   // the company recordset (DadosEmpresa), opened by the main window
    bool PrincipalCarregado = false;
    bool EstaInserindo = false;
    bool EstaAlterando = false;
    bool Editando() const { return EstaInserindo || EstaAlterando; }
    int ModuloEscolhido = 0;
    QString NomeUsuario; // always empty, shown after "Usuário: "
    // Top, Left, Height, Width, ScaleTop, ScaleLeft, ScaleHeight, ScaleWidth in twips.
    std::array<int, 8> MedidasPrincipal{};
    // Period picker results: texts "dd-mm-yyyy", valid while FoiConfirmado.
    QString PeriodoInicial;
    QString PeriodoFinal;
    bool FoiConfirmado = false;
    QString versao() const; // "4.00.001" style, from the build's version
};

Programa& programa();

} // namespace comum
