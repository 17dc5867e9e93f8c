#pragma once
// Loading archive months into the current database for viewing, and putting the current data back
// afterwards. The current file is saved as Dados/Original.mdb before a load changes anything; the
// flag DadosEmpresa.Morto marks the loaded state. Both operations replace or rewrite the shared file,
// so they hold the database alone (comum::UsoExclusivo) while they run.
#include <QList>
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace manut {

// "  Janeiro de " .. "  Dezembro de "; empty for any other number.
QString NomeMes(int num);

// A month file of the archive folder as the load dialog lists it.
struct MesArquivo {
    QString arquivo; // full path
    QString texto;   // NomeMes + " " + the year: "  Julho de  2009"
    int anoMes = 0;  // 200907
};

// The month files "<yyyymm>morto.mdb" of the folder (letter case ignored), in name order; names
// without a valid year and month before "morto.mdb" (Modelo.mdb and the like) are left out.
QList<MesArquivo> ListandoArquivos(const QString& pastaMorto);

// The 15 movement tables, in the order every step of a load uses.
const QStringList& TabelasMovimento();

// The saved copy beside the database: "Original.mdb" in its folder (found without regard to case).
QString CaminhoOriginal(const QString& caminhoBanco);

// Refreshes the saved copy with a consistent, verified copy of the database made by the engine,
// read-only afterwards. A database that is loaded with archive months is refused (it would put
// archived rows in place of the current data). Throws comum::ErroBanco; on failure the previous
// saved copy is as it was.
void RenovaOriginal(const QString& caminhoBanco);

// The chosen month files whose rows are already in the current data, as after a backup from before
// their transfer was restored: a row of theirs whose key a current table holds. Loaded with the
// current data they would clash. Throws comum::ErroBanco.
QStringList MesesJaCorrentes(const QString& caminhoBanco, const QStringList& meses);
// The user's words for that refusal, naming the months ("Julho de 2009"), and its title.
QString TextoMesesJaCorrentes(const QStringList& meses);
QString TituloMesesJaCorrentes();

// Month files named as the user reads them: "Julho de 2009, Agosto de 2009 e Setembro de 2009".
QString NomesDosMeses(const QStringList& meses);

// The chosen month files that hold a key of a keyed table twice, alone (a month written twice by
// an older version) or together with another chosen month: loaded, the rows would clash. Throws
// comum::ErroBanco.
QStringList MesesRepetidos(const QString& caminhoBanco, const QStringList& meses);
// The user's words for that refusal, naming the months, and its title.
QString TextoMesesRepetidos(const QStringList& meses);
QString TituloMesesRepetidos();

struct ResultadoCarga {
    enum Situacao {
        Carregado,   // the months are in, Morto set
        SoCorrentes, // no month chosen: nothing changed
        EmUso,       // another program holds the database: nothing changed
        JaCarregado, // Morto already set: nothing changed
        JaCorrentes, // loaded with the current data, months already in it (meses): nothing changed
        Repetidos,   // months holding the same keys, alone or together (meses): nothing changed
        Erro,        // a failure: nothing changed (arquivo, numero, descricao say what)
    };
    Situacao situacao = Erro;
    QString arquivo;   // the file that failed (a month file or the database)
    QStringList meses; // JaCorrentes, Repetidos: the month files concerned
    int numero = 0;
    QString descricao;
};

// Refuses months whose keys repeat (MesesRepetidos) and, with comCorrentes, months already in the
// current data (MesesJaCorrentes) first. Sets
// Morto, empties the 15 tables unless comCorrentes, then appends the 15 tables of each month
// file in order; one transaction under the exclusive use, so any failure changes nothing.
ResultadoCarga CarregaMeses(const QString& caminhoBanco, const QStringList& meses, bool comCorrentes);

// Deletes every row of the 15 movement tables (inside the caller's transaction, if any).
void LimpandoTabelas(comum::BancoDados& banco);

struct ResultadoRestauro {
    enum Situacao {
        Restaurado,       // the saved copy is the database again, Morto false, the copy gone
        NaoCarregado,     // Morto is false: nothing changed
        SemOriginal,      // no saved copy: nothing changed, Morto stays set
        EmUso,            // another program holds the database: nothing changed
        OriginalInvalido, // the saved copy is damaged or not the suite's database: nothing changed
        Erro,             // the swap failed: nothing changed
        Cancelado,        // the user cancelled the copy: nothing changed
    };
    Situacao situacao = Erro;
    int numero = 0;
    QString descricao;
};

// Puts the saved copy back over the database (checked, copied beside it, renamed in one step),
// deletes the saved copy only afterwards, then clears Morto.
ResultadoRestauro RestauraCorrente(const QString& caminhoBanco);

} // namespace manut
