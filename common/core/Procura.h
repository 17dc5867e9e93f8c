#pragma once
// The search design shared by the programs' search dialogs: up to five criteria (field, operator,
// value) joined by "e o" / "ou", each selecting the codes of its rows, combined with AND binding
// before OR into the Marca column of the scratch table Procura.
//
// Procura lives per connection: a TEMP table of the same name and columns is created on the
// connection and shadows the shared one. Its marks are the connection's marks: the filtered browse,
// the marked-rows reports and a report tree's choice read them through CondicaoMarcado, and the
// searched table's shared Marca column is never written, so a search or a report run on one PC
// never changes another PC's marks.
//
//   comum::DefinicaoProcura def;            // a program's search: table, rows, fields
//   def.tabela = "Clientes";
//   def.condicao = "Tipo = ?"; def.parametros = {tipo};
//   def.campos = {{"Nome", "Nome"}, {"Cidade", "CidadeCom", "Cidades"}};
//   PreparaProcura(banco, def);             // when the dialog opens
//   int achados = MontandoFiltro(banco, def, criterios); // at OK
#include "Moeda.h"
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace comum {

class BancoDados;

enum class Operador { Contenha, NaoContenha, MaiorQue, MenorQue, IgualA };

// "contenha", "não contenha", "seja maior que", "seja menor que", "seja igual a", in that order.
QStringList TextosOperadores();
QString TextoOperador(Operador op);

// How a field's value is read and compared.
enum class TipoCampo {
    Texto,  // text, "contenha" as a pattern
    SimNao, // a yes/no column (-1/0) named by "SIM" or "NÃO"
    Numero, // a number: the value box takes digits and one point, "contenha" means equal
    Data,   // a date: the value read as "dd-mm-yyyy" or "dd/mm/yyyy" and compared by day;
            // "contenha" is that day and "não contenha" any other
    Valor,  // an amount (ten-thousandths, as CURRENCY), read the pt-BR way ("1.234,56"): the value
            // box takes a leading minus, digits and one decimal comma (a point typed gives it, and
            // turns back into a thousands point when three digits and another point or comma
            // follow); compared exactly, and "contenha" looks for the amount's text in the stored
            // amount's ("5,5" is in "105,5")
};

// One entry of a dialog's field list.
struct CampoProcura {
    QString legenda; // as the field list shows it
    // Column of the searched table: compared itself, or holding a looked-up code. A field compared
    // itself may give an expression over the table's columns instead ("ValorTotal - Desconto").
    QString coluna;
    TipoCampo tipo = TipoCampo::Texto;
    // Turns the typed value into the one compared (an order number typed with its "-"); none
    // compares the value as typed. A row counts or not by the value as typed.
    std::function<QString(const QString&)> ajustaValor;
    // Look-up: the rows of tabelaBusca whose nomeBusca meets the criterion give codes, and the
    // searched rows whose `coluna` holds one of them are selected. tabelaBusca may be a join of the
    // program's own tables, codigoBusca and nomeBusca then qualified; nomeBusca is compared by the
    // field's tipo (a due date of the instalments).
    QString tabelaBusca;
    QString codigoBusca = QStringLiteral("Codigo");
    QString nomeBusca = QStringLiteral("Nome");
    QString condicaoBusca; // extra condition on the look-up table, with ? placeholders
    QVariantList parametrosBusca;
    // Tables between the two, walked from the look-up table toward the searched one: each link's
    // rows whose `ligado` holds a code of the step before give their `dono` to the next step, and
    // the searched rows whose `coluna` holds a code of the last link are selected.
    struct Ligacao {
        QString tabela;
        QString dono;
        QString ligado;
    };
    QList<Ligacao> ligacoes;
    // A field met when any of other fields of the same definition meets the criterion (their
    // indexes in DefinicaoProcura::campos), "não contenha" included: one of them lacking the value
    // is enough. A field without a value meets no criterion.
    QList<int> alternativas;
    // Captions of another mode's list under which a row left from that mode still searches this
    // field (a sale search's "Vendedor" row kept as "Comprador"); see DefinicaoProcura::legendasPorTexto.
    QStringList outrasLegendas;
    // A field whose rows the program selects itself: handed the criterion's test on an expression
    // (which appends its bound values to the list it is given), it returns the condition on the
    // searched table's rows, calling the test where the condition needs it, in text order. Takes
    // the place of the column, the look-up and the links.
    using Teste = std::function<QString(const QString& expressao, QVariantList& parametros)>;
    std::function<QString(const Teste& teste, QVariantList& parametros)> selecao;
    // An amount's value box that takes only digits and one decimal comma (a point typed gives it):
    // no sign and no thousands points.
    bool soVirgula = false;
};

// A field compared itself, and a field found through a look-up table.
CampoProcura CampoDireto(const QString& legenda, const QString& coluna);
CampoProcura CampoBusca(const QString& legenda, const QString& coluna, const QString& tabelaBusca,
                        const QString& condicaoBusca = {}, const QVariantList& parametrosBusca = {});
// A yes/no column and a number column of the searched table.
CampoProcura CampoSimNao(const QString& legenda, const QString& coluna);
CampoProcura CampoNumerico(const QString& legenda, const QString& coluna);
// A date column and an amount column (or expression) of the searched table.
CampoProcura CampoProcuraData(const QString& legenda, const QString& coluna);
CampoProcura CampoProcuraValor(const QString& legenda, const QString& expressao);
// A field of rows reached through a link table: the searched rows whose `coluna` appears in
// tabelaLigacao.donoLigacao beside a ligadoLigacao that is the codigoBusca of a matching row of
// tabelaBusca (the products holding a component whose name matches).
CampoProcura CampoLigado(const QString& legenda, const QString& coluna, const QString& tabelaLigacao,
                         const QString& donoLigacao, const QString& ligadoLigacao, const QString& tabelaBusca,
                         const QString& codigoBusca, const QString& nomeBusca);
// A field reached through a chain of link tables (the customer of the sale of the fabrication
// order of a report line): ligacoes from the look-up table toward the searched one.
CampoProcura CampoEncadeado(const QString& legenda, const QString& coluna, const QList<CampoProcura::Ligacao>& ligacoes,
                            const QString& tabelaBusca, const QString& codigoBusca, const QString& nomeBusca,
                            const QString& condicaoBusca = {}, const QVariantList& parametrosBusca = {});

// A field met when any of the fields `indices` of the definition meets the criterion (a chart
// item searched by any of its five level names).
CampoProcura CampoQualquer(const QString& legenda, const QList<int>& indices);

// A document number as typed (MAA-0001) turned into the stored one: trimmed, and its first "-"
// removed, only that one (M-AA-0001 gives MAA-0001).
QString SemPrimeiroTraco(const QString& valor);

// The number a Numero field's value stands for: digits with at most one decimal point (a comma
// counts as the point) read from its start after leading blanks; nothing readable, or a number
// of 0 or less, is 0.
double NumeroDoValor(const QString& valor);

// An amount as the search writes it to look for it in a stored one: no grouping, a comma before
// the decimals, no trailing zeros ("1234,5", "-0,25", "105").
QString TextoValorProcura(const Moeda& valor);

// Places of the search dialog's controls in twips (left, top, width, height; rows below row 0
// stand `passo` lower each). A program whose dialog was designed otherwise gives its own.
struct LayoutProcura {
    int largura = 6912;
    QRect quadro{90, 0, 6612, 1380}; // " Como Filtrar Registros "
    QRect selecao;                   // the help text inside the frame; empty fills the frame
    QRect titulos[3] = {{660, 1425, 1500, 240}, {3240, 1425, 1500, 240}, {4920, 1425, 1500, 240}};
    bool centrados = false; // the column titles and "do registro," centred
    QRect chave{120, 1680, 480, 300};
    QRect campo{660, 1680, 1560, 315};
    QRect texto{2280, 1710, 960, 285};
    QRect criterio{3240, 1680, 1620, 315};
    QRect conteudo{4920, 1680, 1860, 315};
    int passo = 360;
    // "&Mais" and "Me&nos" (their tops follow the rows), then "Aj&uda", "Cancelar", "OK".
    QRect mais[2] = {{660, 0, 1200, 330}, {1920, 0, 1200, 330}};
    QRect procura[3] = {{5280, 0, 1440, 375}, {3720, 0, 1440, 375}, {2160, 0, 1440, 375}};
    // Below the last shown row's top: "&Mais" and "Me&nos", the three buttons, and the dialog's
    // height below the buttons' top; the last two stand `aMaisNaCarga` lower until the rows change.
    int abaixoMais = 360;
    int abaixoBotoes = 960;
    int alturaAbaixoBotoes = 950;
    int aMaisNaCarga = 200;
};

// The dialog drawn with its help text in a frame of its own and centred headings.
LayoutProcura LayoutProcuraCentrado();

// The help text of the frame " Como Filtrar Registros ".
QString TextoSelecaoProcura();

// What one program searches.
struct DefinicaoProcura {
    QString tabela;                                   // the searched table
    QString codigo = QStringLiteral("Codigo");        // its row code
    QString colunaProcura = QStringLiteral("Codigo"); // Procura's column for that code (or NumRelatorio)
    QString condicao;                                 // the rows a criterion may select ("Tipo = ?")
    QVariantList parametros;
    QList<CampoProcura> campos;
    // How the dialog shows it. An empty caption reads "Critérios do Filtro de Procura - " and the
    // name the caller gives; an empty help text is TextoSelecaoProcura().
    QString titulo;
    QString textoAjuda;
    int topicoAjuda = 25000;
    // The sound of a click on a row's link: 7 the click, 6 the hover.
    int somChave = 7;
    // The button that counts as last entered when the dialog first opens: no hover sound for it.
    int botaoSemSom = -1;
    // The field and operator boxes start empty until the user picks; else on their first items.
    bool escolhaVazia = false;
    // Only row 0 starts on the first field and the first operator (and takes them again at an
    // opening that finds it empty); the other rows start with both boxes empty.
    bool soPrimeiraEscolhida = false;
    // A row keeps its field by caption when the list changes between openings: a caption of
    // `trocas` turns into its pair, one another field names in outrasLegendas stays shown and
    // searches that field, any other caption not in the list leaves the row on its default.
    bool legendasPorTexto = false;
    QList<QPair<QString, QString>> trocas;
    // A filled row without an operator takes the one of the filled row before it, "contenha" for
    // the first, instead of being refused.
    bool operadorDoAnterior = false;
    // The Tab order runs row 0's field, operator and value, then the operator and value of the
    // rows below, the buttons, and last the field boxes of rows 1 to 4 (else row by row, then
    // the buttons).
    bool camposPorUltimo = false;
    // Enter on a button moves on as in the boxes, and never presses it (else it presses it).
    bool enterSoMove = false;
    // The words between a row's field and its operator.
    QString textoLinha = QStringLiteral("do registro,");
    LayoutProcura layout;
};

// One row of the dialog as the user left it.
struct CriterioProcura {
    int campo = 0; // index into DefinicaoProcura::campos; outside it when no field was picked
    // None when no operator was picked.
    std::optional<Operador> operador = Operador::Contenha;
    QString valor;   // as typed
    bool ou = false; // the row's link reads "ou" (else "e o"); unused for the first criterion
};

// The rows with every filled row's missing operator taken as operadorDoAnterior says; unchanged
// when the definition does not ask for it.
QList<CriterioProcura> OperadoresResolvidos(const DefinicaoProcura& def, QList<CriterioProcura> linhas);

// The title and text of the message for the first filled row without an operator ("O critério da
// linha N não foi escolhido.") or whose value its field cannot read (a date or an amount: "O
// conteúdo da linha N não é uma data válida.", "... não é um valor válido."), N the row counted
// from 1; an empty text when every filled row can be searched. *linha gets the row's index.
QString TituloCriterioInvalido();
QString CriterioInvalido(const DefinicaoProcura& def, const QList<CriterioProcura>& linhas, int* linha = nullptr);

// Creates the connection's private Procura when it is missing.
void CriaProcuraPrivada(BancoDados& banco);

// The condition "this connection marked the row": `coluna` (qualified as the query needs it) among
// the codes marked in the connection's Procura, held in its column `colunaProcura`. The caller
// makes sure Procura exists (CriaProcuraPrivada) before running it.
QString CondicaoMarcado(const QString& coluna, const QString& colunaProcura = QStringLiteral("Codigo"));

// Leaves marked on this connection exactly the rows of `tabela` whose `codigo` is one of these (a
// report tree's choice), replacing the last search's rows; codes of rows gone meanwhile mark
// nothing. One transaction; writes nothing another connection reads.
void MarcaSomente(BancoDados& banco, const QString& tabela, const QString& codigo, const QList<qint64>& codigos);

// Clears every mark of this connection.
void LimpaMarcasConexao(BancoDados& banco);
// Clears this connection's mark of one row (a saved record loses its search mark), inside the
// caller's transaction; other connections keep theirs.
void DesmarcaNaConexao(BancoDados& banco, qint64 codigo);

// The opening of a search dialog: the connection's marks cleared and Procura emptied; the search
// writes only the rows it marks. One transaction.
void PreparaProcura(BancoDados& banco, const DefinicaoProcura& def);

// The combined condition over Marca1..Marcak: "Marca1 <> 0 OR Marca2 <> 0 AND Marca3 <> 0".
// ous[j] is the link of criterion j + 1; ous[0] is not used.
QString CondicaoCombinada(const QList<bool>& ous);

// The SQL test of one criterion on an expression (a column), with its bound value appended.
QString CondicaoCriterio(const QString& expressao, Operador op, const QString& valor, QVariantList& parametros);

// Runs the search at OK: the filled criteria (value not blank once trimmed) in order, combined,
// mark the table's rows whose code each criterion's set holds as the links ask, replacing this
// connection's earlier marks; Procura then holds one row per row marked. Returns the number of rows
// of the table marked (0, and the marks left as they were, when no criterion is filled). A filled
// row without a field, or one that CriterioInvalido refuses, is still a criterion and keeps its
// place in the links, but selects nothing. One transaction; throws ErroBanco.
int MontandoFiltro(BancoDados& banco, const DefinicaoProcura& def, const QList<CriterioProcura>& linhas);

} // namespace comum
