#pragma once
// The warehouse program's state and its three views (0 tools, 1 employees, 2 tools in use): the
// views' cursors, their record counters, the values of the record on screen, the lists the entry
// boxes offer and the start's purge of old returned lendings.
#include "core/Cursor.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace comum {
class BancoDados;
}

namespace almox {

enum Visao : int { Ferramentas = 0, Funcionarios = 1, EmUso = 2 };
constexpr int NumVisoes = 3;

// "Duzerarivuza": a tool in the warehouse (Usuario 0).
QString NomeAlmoxarifado();
// The window's caption: "Controle do Duzerarivuza", the view's suffix (none for a view outside
// 0 to 2) and "   [Arq. Mortos Carregados]" while archive months are loaded.
QString TituloJanela(int visao, bool morto);
QString SufixoVisao(int visao);

// The record source of a view. View 2's rows are the open lendings of existing tools (the lending
// is the row: AlmoEntr is the base table) in tool-name order, with columns Codigo (the lending),
// CodigoBens, CodigoFunc, DataEmprestimo, DataRetorno, Funcionando, Nome and CodigoPatrimonio (the
// tool's) and NomeFunc (the borrower's, NULL when none).
comum::FonteCursor FonteVisao(int visao);
// The list of each view.
QList<comum::ListaNomeada> ListasAlmox();

// The program's state for the run, shared by the window, the commands and the save.
struct Estado {
    int PastaAtual = 0;                          // current view; 0 until the start sets 2
    std::array<qint64, NumVisoes> CodigoAtual{}; // Codigo of each view's record last shown; 0 none
    QString NomeAnterior;                        // employee name when an alteration began
    bool MortoCarregado = false;                 // DadosEmpresa.Morto at the start: nothing may be edited
    QString CaminhoLogo;                         // logo of the reports
    std::array<std::unique_ptr<comum::Cursor>, NumVisoes> Dados; // the views' rows, opened by AbreVisao

    // comum::programa()'s inserting and altering flags and the program to start on close.
    static bool& Incluindo();
    static bool& Alterando();
    static int& NumeroModulo();

    // The view's cursor; nullptr before AbreVisao.
    comum::Cursor* dados(int visao) const;
    // Rows of the view's cursor (0 when not open) and the 1-based position of its current row
    // (0 when none).
    int NumRegistros(int visao) const;
    int PosicaoAtual(int visao) const;

    // Closes the three cursors: before the database is closed.
    void Fecha();
    // Back to a fresh run (tests).
    void Reinicia();
};

Estado& estado();

// ---- the start ----

// DadosEmpresa.Morto of the first row; no row or an empty value is false.
bool LeMorto(comum::BancoDados& banco);
// The tools the archive state keeps disabled (VerificaMorto): ID_Gravar, ID_Cancelar, ID_Alterar,
// ID_Excluir while MortoCarregado, none otherwise.
QStringList VerificaMorto();
// The date before which a returned lending is purged: 60 days before today.
QDate LimitePurga(const QDate& hoje);
// Deletes the returned lendings older than LimitePurga(hoje), in one transaction; open lendings are
// never touched. Returns the rows deleted. Throws ErroBanco.
int PurgaEmprestimos(comum::BancoDados& banco, const QDate& hoje);

// Opens (or reopens) the view's cursor on its record source; returns its record count.
int AbreVisao(comum::BancoDados& banco, int visao);
// Finds the view's current record again by CodigoAtual (Clicando, OrdenarRegistros): that record
// when it is still there, else the first one. Nothing on an empty or closed view.
void AchaAtual(int visao);
// Reopens the current view in its sort order and finds its current record again.
void OrdenarRegistros(comum::BancoDados& banco);

// ---- lists of the entry boxes ----

struct ItemLista {
    QString texto; // the name
    QString dado;  // the tool's asset number; empty for an employee
};
// Every tool, name and asset number, in the tools view's order.
QList<ItemLista> ListaFerramentas(comum::BancoDados& banco);
// The tools in the warehouse (Usuario 0 or empty): only these can be lent.
QList<ItemLista> ListaEmprestaveis(comum::BancoDados& banco);
// Every employee name, in name order.
QStringList ListaFuncionarios(comum::BancoDados& banco);

// The notice on entering the in-use view with no tools, no employees or neither (information icon);
// empty texts when both are registered.
struct Aviso {
    QString texto;
    QString titulo;
};
Aviso AvisoCadastro(comum::BancoDados& banco);

// ---- record counter and moves ----

// NumerandoRegistro's counter of the view: "0/0" (empty), "1/n" before the first row, "n/n" past the
// last, else "p/n".
QString TextoContador(int visao);
// "Registro " and the counter: panel 3 of the status bar.
QString TextoRegistro(int visao);
// The counter of a new record being entered: "Registro n+1/n+1".
QString TextoInsercao(int visao);

// The move of button 0 to 5 on the view's cursor (2 and 3 by initial letter of Nome); false when the
// view is empty (the click then only sounds).
bool Movimento(int visao, int botao);

// ---- the record on screen ----

// The values of the current record of a view, as the fields show them (dates "dd-mm-yyyy").
struct Registro {
    qint64 codigo = 0;  // 0: no record (the fields stay empty)
    QString nome;       // view 0 and 2: the tool's name; view 1: the employee's
    QString patrimonio; // views 0 and 2: CodigoPatrimonio
    // view 0
    QString dataCompra;
    int estado = 0; // the condition option: 0 "Novo", 1 "Usado", 2 "Quebrado"
    QString anotacoes;
    QString local; // "Onde se encontra": "Duzerarivuza" or the holder, empty when not found
    qint64 usuario = 0;
    // view 2
    qint64 codigoBens = 0;
    qint64 codigoFunc = 0;
    QString funcionario; // the borrower's name, empty when not found
    QString dataRetirada;
    QString dataEntrega; // empty while the lending is open
    bool funcionando = false;
};
// MostraRegistro: the current row of the view, with the tool and the borrower looked up by code;
// sets CodigoAtual(visao) (0 for an empty view).
Registro MostraRegistro(comum::BancoDados& banco, int visao);

} // namespace almox
