#pragma once
// The search design shared by the programs' search dialogs: up to five criteria (field, operator,
// value) joined by "e o" / "ou", each marking its column of the scratch table Procura, combined
// with AND binding before OR, and carried back to the searched table's Marca column.
//
// Procura lives per connection: a TEMP table of the same name and columns is created on the
// connection and shadows the shared one, so searches made on two PCs never wipe each other.
//
//   comum::DefinicaoProcura def;            // a program's search: table, rows, fields
//   def.tabela = "Clientes";
//   def.condicao = "Tipo = ?"; def.parametros = {tipo};
//   def.campos = {{"Nome", "Nome"}, {"Cidade", "CidadeCom", "Cidades"}};
//   PreparaProcura(banco, def);             // when the dialog opens
//   int achados = MontandoFiltro(banco, def, criterios); // at OK
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace comum {

class BancoDados;

enum class Operador { Contenha, NaoContenha, MaiorQue, MenorQue, IgualA };

// "contenha", "não contenha", "seja maior que", "seja menor que", "seja igual a", in that order.
QStringList TextosOperadores();
QString TextoOperador(Operador op);

// One entry of a dialog's field list.
struct CampoProcura {
    QString legenda; // as the field list shows it
    QString coluna;  // column of the searched table: compared itself, or holding a looked-up code
    // Look-up: the rows of tabelaBusca whose nomeBusca meets the criterion give codes, and the
    // searched rows whose `coluna` holds one of them are selected.
    QString tabelaBusca;
    QString codigoBusca = QStringLiteral("Codigo");
    QString nomeBusca = QStringLiteral("Nome");
    QString condicaoBusca; // extra condition on the look-up table, with ? placeholders
    QVariantList parametrosBusca;
    bool soNumeros = false; // the value box takes only a number (digits and one decimal point)
};

// A field compared itself, and a field found through a look-up table.
CampoProcura CampoDireto(const QString& legenda, const QString& coluna, bool soNumeros = false);
CampoProcura CampoBusca(const QString& legenda, const QString& coluna, const QString& tabelaBusca,
                        const QString& condicaoBusca = {}, const QVariantList& parametrosBusca = {});

// What one program searches.
struct DefinicaoProcura {
    QString tabela;                                   // the searched table, with a Marca column
    QString codigo = QStringLiteral("Codigo");        // its row code
    QString colunaProcura = QStringLiteral("Codigo"); // Procura's column for that code (or NumRelatorio)
    QString condicao;                                 // the rows a criterion may select ("Tipo = ?")
    QVariantList parametros;
    QList<CampoProcura> campos;
};

// One row of the dialog as the user left it.
struct CriterioProcura {
    int campo = 0; // index into DefinicaoProcura::campos
    Operador operador = Operador::Contenha;
    QString valor;   // as typed
    bool ou = false; // the row's link reads "ou" (else "e o"); unused for the first criterion
};

// Creates the connection's private Procura when it is missing.
void CriaProcuraPrivada(BancoDados& banco);

// The opening of a search dialog: every mark of the searched table cleared, Procura emptied and
// given one row per row of the table. One transaction.
void PreparaProcura(BancoDados& banco, const DefinicaoProcura& def);

// The combined condition over Marca1..Marcak: "Marca1 <> 0 OR Marca2 <> 0 AND Marca3 <> 0".
// ous[j] is the link of criterion j + 1; ous[0] is not used.
QString CondicaoCombinada(const QList<bool>& ous);

// The SQL test of one criterion on an expression (a column), with its bound value appended.
QString CondicaoCriterio(const QString& expressao, Operador op, const QString& valor, QVariantList& parametros);

// Runs the search at OK: the filled criteria (value not blank once trimmed) in order mark their
// columns, the combination marks Procura and then the searched table. Returns the number of rows
// of the table marked (0 when no criterion is filled). One transaction; throws ErroBanco.
int MontandoFiltro(BancoDados& banco, const DefinicaoProcura& def, const QList<CriterioProcura>& linhas);

} // namespace comum
