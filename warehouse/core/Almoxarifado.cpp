/*
 * Holds one Estado for the whole run and builds on it the opening, positioning, counting and
 * display of three record views, next to the purge of old lendings and the lists of names. A view
 * number selects both a record source in FonteVisao and a slot in the Estado arrays. AbreVisao
 * fills the slot; before that, dados gives nullptr and the counters, moves and display treat the
 * view as empty. AchaAtual and Movimento place the cursor, MostraRegistro reads its row and stores
 * the code in CodigoAtual, and that code lets AchaAtual find the record again after a reopen.
 */
#include "Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Navegacao.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <algorithm>

namespace almox {

namespace {

QString TextoData(const QVariant& v) {
    const QDate d = comum::DataDoBanco(v);
    // A null or unreadable date becomes an empty text, so the field on screen stays blank.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QList<ItemLista> Itens(comum::BancoDados& banco, const QString& sql) {
    QList<ItemLista> itens;
    QSqlQuery q = banco.consulta(sql);
    // Columns are taken by position: the first becomes texto and the second dado, so a query
    // passed here must select them in that order.
    while (q.next())
        itens.append({q.value(0).toString(), q.value(1).toString()});
    return itens;
}

} // namespace

QString NomeAlmoxarifado() {
    return QStringLiteral("Duzerarivuza");
}

QString SufixoVisao(int visao) {
    switch (visao) {
    case Ferramentas:
        return QStringLiteral(" [Duvavoza de Ferramentas]");
    case Funcionarios:
        return QStringLiteral(" [Duvavoza de Usuários]");
    case EmUso:
        return QStringLiteral(" [Ferramentas em Uso]");
    default:
        return {};
    }
}

QString TituloJanela(int visao, bool morto) {
    QString t = QStringLiteral("Controle do Duzerarivuza") + SufixoVisao(visao);
    if (morto) t += QStringLiteral("   [Arq. Mortos Carregados]");
    return t;
}

comum::FonteCursor FonteVisao(int visao) {
    comum::FonteCursor f;
    switch (visao) {
    case Ferramentas:
        f.tabela = QStringLiteral("AlmoBens");
        // Codigo comes last in the order to settle ties: two tools with the same name and number
        // keep the same relative place after each reopen.
        f.ordem = QStringLiteral("Nome, CodigoPatrimonio, Codigo");
        break;
    case Funcionarios:
        f.tabela = QStringLiteral("AlmoFunc");
        f.ordem = QStringLiteral("Nome, Codigo");
        break;
    default:
        // The lending is the row; its tool and borrower are lookups, so each row stays one lending.
        f.tabela = QStringLiteral("AlmoEntr");
        // The joined tables share column names such as Codigo and Nome, so each column gets an
        // alias. MostraRegistro and ExcluindoRegistro read by these aliases; Codigo must remain
        // the lending's code, not the tool's.
        f.colunas = QStringLiteral(
            "AlmoEntr.Codigo AS Codigo, AlmoEntr.CodigoBens AS CodigoBens, AlmoEntr.CodigoFunc AS CodigoFunc, "
            "AlmoEntr.DataEmprestimo AS DataEmprestimo, AlmoEntr.DataRetorno AS DataRetorno, "
            "AlmoEntr.Funcionando AS Funcionando, AlmoBens.Nome AS Nome, "
            "AlmoBens.CodigoPatrimonio AS CodigoPatrimonio, AlmoFunc.Nome AS NomeFunc");
        // The inner join drops a lending whose tool no longer exists, while the left join keeps
        // one whose borrower is gone, with NomeFunc NULL.
        f.de = QStringLiteral("AlmoEntr INNER JOIN AlmoBens ON AlmoBens.Codigo = AlmoEntr.CodigoBens "
                              "LEFT JOIN AlmoFunc ON AlmoFunc.Codigo = AlmoEntr.CodigoFunc");
        f.onde = QStringLiteral("AlmoEntr.DataRetorno IS NULL AND AlmoEntr.CodigoBens > 0");
        f.ordem = QStringLiteral("AlmoBens.Nome, AlmoBens.CodigoPatrimonio, AlmoEntr.Codigo");
        break;
    }
    return f;
}

QList<comum::ListaNomeada> ListasAlmox() {
    QList<comum::ListaNomeada> r;
    for (const int v : {Ferramentas, Funcionarios, EmUso})
        r.append({SufixoVisao(v).trimmed(), FonteVisao(v)});
    return r;
}

// ---- state ----

bool& Estado::Incluindo() {
    // Returned by reference, so an assignment such as the one in Reinicia changes the flag inside
    // comum::programa() itself; Estado keeps no copy.
    return comum::programa().EstaInserindo;
}

bool& Estado::Alterando() {
    return comum::programa().EstaAlterando;
}

int& Estado::NumeroModulo() {
    return comum::programa().ModuloEscolhido;
}

comum::Cursor* Estado::dados(int visao) const {
    // The range check must precede the cast: -1 turned into size_t would index far beyond the
    // array.
    if (visao < 0 || visao >= NumVisoes) return nullptr;
    return Dados[size_t(visao)].get();
}

int Estado::NumRegistros(int visao) const {
    const comum::Cursor* c = dados(visao);
    return c ? c->RecordCount() : 0;
}

int Estado::PosicaoAtual(int visao) const {
    const comum::Cursor* c = dados(visao);
    // Before the first row or past the last there is no current row, hence 0. AbsolutePosition
    // counts from 0, so the first row gives 1.
    if (!c || c->BOF() || c->EOF()) return 0;
    return c->AbsolutePosition() + 1;
}

// CodigoAtual is left alone, so a view opened again later can still return to its last shown
// record through AchaAtual.
void Estado::Fecha() {
    for (auto& d : Dados)
        d.reset();
}

void Estado::Reinicia() {
    Fecha();
    PastaAtual = 0;
    CodigoAtual = {};
    NomeAnterior.clear();
    MortoCarregado = false;
    CaminhoLogo.clear();
    // These three live in comum::programa(), outside this object, and have to be reset separately
    // from the fields above.
    Incluindo() = false;
    Alterando() = false;
    NumeroModulo() = 0;
}

Estado& estado() {
    // Built on the first call and kept until the program exits, so its cursors stay open until
    // Fecha releases them.
    static Estado e;
    return e;
}

// ---- the start ----

bool LeMorto(comum::BancoDados& banco) {
    const QVariant v = banco.valor(QStringLiteral("SELECT Morto FROM DadosEmpresa LIMIT 1"));
    return !v.isNull() && v.toInt() != 0;
}

QStringList VerificaMorto() {
    if (!estado().MortoCarregado) return {};
    return {QStringLiteral("ID_Gravar"), QStringLiteral("ID_Cancelar"), QStringLiteral("ID_Alterar"),
            QStringLiteral("ID_Excluir")};
}

QDate LimitePurga(const QDate& hoje) {
    // With today at 1 March 2024 the limit is 1 January 2024. PurgaEmprestimos compares with a
    // strict "less than", so a tool returned on the limit day itself is kept.
    return hoje.addDays(-60);
}

int PurgaEmprestimos(comum::BancoDados& banco, const QDate& hoje) {
    comum::Transacao t(banco);
    const int n =
        banco.executa(QStringLiteral("DELETE FROM AlmoEntr WHERE DataRetorno IS NOT NULL AND DataRetorno < ?"),
                      {comum::DataParaBanco(LimitePurga(hoje))});
    // Reached only when the delete succeeded; an ErroBanco thrown above leaves the transaction
    // unconfirmed.
    t.confirma();
    return n;
}

int AbreVisao(comum::BancoDados& banco, int visao) {
    if (visao < 0 || visao >= NumVisoes) return 0;
    // A reference to the slot, so the view's old cursor is destroyed here and pointers obtained
    // earlier from dados are no longer valid; callers must fetch them again. If opening the new
    // cursor throws, the slot stays empty and the view reads as closed.
    auto& d = estado().Dados[size_t(visao)];
    d.reset(); // the old cursor's statement goes before the new one is prepared
    d = std::make_unique<comum::Cursor>(banco, FonteVisao(visao));
    return d->RecordCount();
}

void AchaAtual(int visao) {
    Estado& e = estado();
    comum::Cursor* c = e.dados(visao);
    if (!c || c->RecordCount() < 1) return;
    // The code of the record last shown outlives the cursor, which is what makes the search
    // possible after AbreVisao has replaced it.
    const qint64 codigo = e.CodigoAtual[size_t(visao)];
    // The table name qualifies Codigo because the in-use view joins three tables that each have
    // one. When no code is remembered or the search fails, the cursor moves to the first row only
    // if it stands on none.
    if (codigo == 0 || !c->FindFirst(FonteVisao(visao).tabela + QStringLiteral(".Codigo = ?"), {codigo}))
        if (c->BOF() || c->EOF()) c->MoveFirst();
}

void OrdenarRegistros(comum::BancoDados& banco) {
    const int v = estado().PastaAtual;
    // The reopen reads the rows afresh in their sort order; AchaAtual must follow it, since the
    // new cursor knows nothing of the old position.
    AbreVisao(banco, v);
    AchaAtual(v);
}

// ---- lists ----

QList<ItemLista> ListaFerramentas(comum::BancoDados& banco) {
    return Itens(banco, QStringLiteral("SELECT Nome, CodigoPatrimonio FROM AlmoBens "
                                       "ORDER BY Nome, CodigoPatrimonio, Codigo"));
}

QList<ItemLista> ListaEmprestaveis(comum::BancoDados& banco) {
    // IFNULL makes a tool with an empty Usuario count as being in the warehouse, the same as 0.
    return Itens(banco, QStringLiteral("SELECT Nome, CodigoPatrimonio FROM AlmoBens WHERE IFNULL(Usuario, 0) = 0 "
                                       "ORDER BY Nome, CodigoPatrimonio, Codigo"));
}

QStringList ListaFuncionarios(comum::BancoDados& banco) {
    QStringList nomes;
    // Namesakes are not merged: two employees with one name give two entries, ordered by Codigo.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome FROM AlmoFunc ORDER BY Nome, Codigo"));
    while (q.next())
        nomes.append(q.value(0).toString());
    return nomes;
}

Aviso AvisoCadastro(comum::BancoDados& banco) {
    const bool semBens = banco.valor(QStringLiteral("SELECT COUNT(*) FROM AlmoBens")).toInt() == 0;
    const bool semFunc = banco.valor(QStringLiteral("SELECT COUNT(*) FROM AlmoFunc")).toInt() == 0;
    // The case with both tables empty is tested first, since either single test below would also
    // match it and ask for just half of the registration.
    if (semBens && semFunc)
        return {QStringLiteral("Tem que cadastrar o patrimônio e os funcionários"),
                QStringLiteral("Cadastrar Patrimônio e Funcionários")};
    if (semBens) return {QStringLiteral("Tem que cadastrar o patrimônio"), QStringLiteral("Cadastrar Patrimônio")};
    if (semFunc) return {QStringLiteral("Tem que cadastrar os funcionários"), QStringLiteral("Cadastrar Funcionários")};
    return {};
}

// ---- counter and buttons ----

QString TextoContador(int visao) {
    const comum::Cursor* c = estado().dados(visao);
    const int n = c ? c->RecordCount() : 0;
    // This also covers a view that is not open, so c is not null in the lines below.
    if (n < 1) return QStringLiteral("0/0");
    if (c->BOF()) return QStringLiteral("1/%1").arg(n);
    // The single argument fills both places: past the end of 12 rows the text is "12/12".
    if (c->EOF()) return QStringLiteral("%1/%1").arg(n);
    return QStringLiteral("%1/%2").arg(c->AbsolutePosition() + 1).arg(n);
}

QString TextoRegistro(int visao) {
    return QStringLiteral("Registro ") + TextoContador(visao);
}

QString TextoInsercao(int visao) {
    // Counts the record being entered as if it were already the last one: with 42 rows stored the
    // text is "Registro 43/43".
    const int n = estado().NumRegistros(visao) + 1;
    return QStringLiteral("Registro %1/%1").arg(n);
}

bool Movimento(int visao, int botao) {
    comum::Cursor* c = estado().dados(visao);
    if (!c || c->RecordCount() < 1) return false;
    switch (botao) {
    case 0:
        c->MoveFirst();
        break;
    case 1:
        // Stepping back from the first row lands before it, and the next line returns to the first
        // row. The cursor therefore rests on a record after each click; case 4 does the same at
        // the other end.
        if (!c->BOF()) c->MovePrevious();
        if (c->BOF()) c->MoveFirst();
        break;
    case 2:
        // When there is no earlier initial letter to go to, the move ends on the first row; case 3
        // likewise ends on the last.
        if (!comum::LetraAnterior(*c)) c->MoveFirst();
        break;
    case 3:
        if (!comum::ProximaLetra(*c)) c->MoveLast();
        break;
    case 4:
        if (!c->EOF()) c->MoveNext();
        if (c->EOF()) c->MoveLast();
        break;
    case 5:
        c->MoveLast();
        break;
    default:
        break;
    }
    return true;
}

// ---- the record on screen ----

Registro MostraRegistro(comum::BancoDados& banco, int visao) {
    Estado& e = estado();
    Registro r;
    comum::Cursor* c = e.dados(visao);
    // This must come before CodigoAtual is indexed below, which has no range check of its own.
    if (visao < 0 || visao >= NumVisoes) return r;
    qint64& atual = e.CodigoAtual[size_t(visao)];
    if (!c || c->RecordCount() < 1 || c->BOF() || c->EOF()) {
        // Forgetting the old code keeps a later AchaAtual from searching for a record that is no
        // longer on screen.
        atual = 0;
        return r;
    }
    r.codigo = c->inteiro(QStringLiteral("Codigo"));
    atual = r.codigo;
    r.nome = c->texto(QStringLiteral("Nome"));
    switch (visao) {
    case Ferramentas:
        r.patrimonio = c->texto(QStringLiteral("CodigoPatrimonio"));
        r.dataCompra = TextoData(c->valor(QStringLiteral("DataCompra")));
        r.estado = int(c->inteiro(QStringLiteral("Estado")));
        r.anotacoes = c->texto(QStringLiteral("Anotacoes"));
        r.usuario = c->inteiro(QStringLiteral("Usuario"));
        // The tools view carries just the holder's code, so the name takes a query of its own. A
        // code with no matching employee leaves the text empty.
        r.local =
            r.usuario == 0
                ? NomeAlmoxarifado()
                : banco.valor(QStringLiteral("SELECT Nome FROM AlmoFunc WHERE Codigo = ?"), {r.usuario}).toString();
        break;
    case EmUso:
        r.patrimonio = c->texto(QStringLiteral("CodigoPatrimonio"));
        r.codigoBens = c->inteiro(QStringLiteral("CodigoBens"));
        r.codigoFunc = c->inteiro(QStringLiteral("CodigoFunc"));
        r.funcionario = c->texto(QStringLiteral("NomeFunc"));
        r.dataRetirada = TextoData(c->valor(QStringLiteral("DataEmprestimo")));
        r.dataEntrega = TextoData(c->valor(QStringLiteral("DataRetorno")));
        r.funcionando = c->logico(QStringLiteral("Funcionando"));
        break;
    default:
        break;
    }
    return r;
}

} // namespace almox
