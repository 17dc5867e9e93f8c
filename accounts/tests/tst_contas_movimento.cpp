// Browsing the chart: the counter and the buttons it enables for none, one and several rows, the
// parent moves, the view switch finding each level's row again (and its caption, highlighted box
// and archive lock), the search with its messages, the filtered browse over this PC's marks with
// its ways out, and the rows under the panel after a resize.
#include "core/Cursor.h"
#include "tst_janela_contas.h"
#include "ui/CaixaEntrada.h"
#include "ui/ProContas.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

using teste::JanelaContas;

namespace {

// Eight items under Receitas > Receitas Clientes > Diversos (Grupo 4), in list order:
// Alfa: A1 A2 A3, Beta: B1 B2, Gama: G1 G2, O'Neil: O1.
constexpr int Total = 8;
const char* const Itens[Total] = {"A1", "A2", "A3", "B1", "B2", "G1", "G2", "O1"};

void Oito(comum::BancoDados& b) {
    const struct {
        int codigo;
        const char* nome;
    } contas[] = {{103, "Gama"}, {101, "Alfa"}, {104, "O'Neil"}, {102, "Beta"}};
    for (const auto& c : contas)
        b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (?, 4, ?)",
                  {c.codigo, QString::fromUtf8(c.nome)});
    // Stored out of order, so the list's order is its own.
    const int ordem[Total] = {7, 0, 4, 2, 6, 1, 5, 3};
    for (int i : ordem) {
        const QString nome = QString::fromLatin1(Itens[i]);
        const int conta = nome[0] == 'A' ? 101 : nome[0] == 'B' ? 102 : nome[0] == 'G' ? 103 : 104;
        b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto, Marca) "
                  "VALUES (?, ?, ?, 0, 0)",
                  {1001 + i, conta, nome});
    }
}

// The item shown, by its name; empty with no row.
QString Atual(const JanelaContas& j) {
    const comum::Cursor* c = j.janela->DadosEmUso();
    if (!c || c->BOF() || c->EOF()) return {};
    return c->texto(j.janela->ListaEmUso == 0 ? QStringLiteral("NivelCategoria4.Nome")
                                              : QStringLiteral("NivelCategoria%1.Nome").arg(j.janela->NivelAtual));
}

void VaiPara(JanelaContas& j, int posicao) {
    j.janela->Movimento_Click(0);
    for (int i = 1; i < posicao; ++i)
        j.janela->Movimento_Click(4);
}

QList<bool> Habilitados(const JanelaContas& j, bool filtro) {
    QList<bool> l;
    for (int i = 0; i < (filtro ? 5 : 6); ++i)
        l << (filtro ? j.janela->MoveFiltro(i) : j.janela->Movimento(i))->isEnabled();
    return l;
}

// Works the search dialog once it is up: field "contenha" texto on row 0, then OK (or Cancelar).
void Procura(const QString& campo, const QString& texto, bool cancela = false) {
    teste::QuandoModal([campo, texto, cancela](QWidget* w) {
        auto* d = qobject_cast<contas::ProContas*>(w);
        if (!d) return;
        d->Campo(0)->setCurrentIndex(d->Campo(0)->findText(campo));
        d->Criterio(0)->setCurrentIndex(0);
        d->Conteudo(0)->setText(texto);
        d->BotaoProcura(cancela ? 1 : 2)->click();
    });
}

const QList<bool> Todos6{true, true, true, true, true, true};
const QList<bool> Nenhum6{false, false, false, false, false, false};
const QList<bool> Primeiro6{false, false, false, true, true, true};
const QList<bool> Ultimo6{true, true, true, false, false, false};

} // namespace

class TstContasMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The item view at load for none, one and several items: counter, buttons and focus; with
    // fewer than two items a click only sounds; on the last row the end buttons go off.
    void contador_data() {
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QList<bool>>("botoes");
        QTest::newRow("empty chart") << 0 << "Registro 0/0" << Nenhum6;
        QTest::newRow("one item") << 1 << "Registro 1/1" << Nenhum6;
        QTest::newRow("eight items") << Total << "Registro 1/8" << Primeiro6;
    }
    void contador() {
        QFETCH(int, itens);
        QFETCH(QString, contador);
        QFETCH(QList<bool>, botoes);
        JanelaContas j([itens](comum::BancoDados& b) {
            Oito(b);
            if (itens == 0) b.executa("DELETE FROM NivelCategoria4");
            if (itens == 1) b.executa("DELETE FROM NivelCategoria4 WHERE Nome <> 'G1'");
        });
        QVERIFY(j.carregou);
        QCOMPARE(j.janela->ListaEmUso, 0);
        QCOMPARE(j.janela->TotalRegistros[0], itens);
        QCOMPARE(j.janela->RegistroAtual[0], itens > 0 ? 1 : 0);
        QVERIFY(j.janela->NavegacaoVisivel());
        QCOMPARE(j.status(3), contador);
        QCOMPARE(Habilitados(j, false), botoes);
        if (itens < 2) {
            j.falsos.sons.tocados.clear();
            for (int k = 0; k < 6; ++k)
                j.janela->Movimento_Click(k);
            QCOMPARE(j.sons().size(), 6);
            QVERIFY(j.sons().first().endsWith(QStringLiteral("mousecli.wav")));
            QCOMPARE(j.status(3), contador);
            QCOMPARE(Atual(j), itens == 1 ? QStringLiteral("G1") : QString());
            return;
        }
        QCOMPARE(j.janela->focusWidget(), j.janela->Movimento(4));
        j.janela->Movimento_Click(5);
        QCOMPARE(j.status(3), QStringLiteral("Registro 8/8"));
        QCOMPARE(Habilitados(j, false), Ultimo6);
        QCOMPARE(j.janela->focusWidget(), j.janela->Movimento(1));
        j.janela->Movimento_Click(1);
        QCOMPARE(j.status(3), QStringLiteral("Registro 7/8"));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // Record and parent moves on the item list; the Conta named with an apostrophe is one group
    // like any other, and the ends stay put.
    void movimentos_data() {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("botao");
        QTest::addColumn<int>("fim");
        QTest::newRow("back a parent from B2: last of Alfa") << 5 << 2 << 3;
        QTest::newRow("back a parent from B1: last of Alfa") << 4 << 2 << 3;
        QTest::newRow("back a parent from the first group: first row") << 2 << 2 << 1;
        QTest::newRow("forward a parent from A1: first of Beta") << 1 << 3 << 4;
        QTest::newRow("forward a parent from G2: O'Neil's item") << 7 << 3 << 8;
        QTest::newRow("back a parent from O'Neil's item: last of Gama") << 8 << 2 << 7;
        QTest::newRow("first") << 6 << 0 << 1;
        QTest::newRow("previous") << 6 << 1 << 5;
        QTest::newRow("next") << 6 << 4 << 7;
        QTest::newRow("last") << 6 << 5 << 8;
    }
    void movimentos() {
        QFETCH(int, inicio);
        QFETCH(int, botao);
        QFETCH(int, fim);
        JanelaContas j(Oito);
        VaiPara(j, inicio);
        QCOMPARE(Atual(j), QString::fromLatin1(Itens[inicio - 1]));
        j.falsos.sons.tocados.clear();
        j.janela->Movimento(botao)->setEnabled(true); // the ends disable some: the move itself is tested
        j.janela->Movimento(botao)->click();
        QCOMPARE(j.sons().size(), 1);
        QCOMPARE(Atual(j), QString::fromLatin1(Itens[fim - 1]));
        QCOMPARE(j.janela->RegistroAtual[0], fim);
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/%2").arg(fim).arg(Total));
        QCOMPARE(Habilitados(j, false), fim == 1 ? Primeiro6 : fim == Total ? Ultimo6 : Todos6);
    }

    // Each level's row is found again when its view comes back; the level view's caption,
    // highlighted box and list; a pressed level tool clicked again hides its view.
    void trocaVisao() {
        JanelaContas j(Oito);
        contas::Contas& w = *j.janela;
        VaiPara(j, 5);
        QCOMPARE(Atual(j), QStringLiteral("B2"));

        QVERIFY(j.clica("ID_Setor"));
        QCOMPARE(w.NivelAtual, 1);
        QCOMPARE(w.ListaEmUso, 1);
        QVERIFY(!w.Linhas()->isHidden());
        QVERIFY(w.Pasta()->isHidden());
        QVERIFY(w.NavegacaoVisivel());
        QCOMPARE(w.NovoRotulo()->text(), QStringLiteral("Plano de Contas - Setor"));
        QCOMPARE(w.Texto(1)->editor()->palette().color(QPalette::Text), QColor(0, 0, 255));
        QVERIFY(w.Texto(0)->editor()->palette().color(QPalette::Text) != QColor(0, 0, 255));
        // Categoria "Despesas" sorts first: its ten Setores, then the five of "Receitas".
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/15"));
        QCOMPARE(Atual(j), QStringLiteral("Despesas Administrativas"));
        w.Movimento_Click(4);
        w.Movimento_Click(4);
        QCOMPARE(Atual(j), QStringLiteral("Despesas de Pessoal"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/15"));

        QVERIFY(j.clica("ID_Item"));
        QCOMPARE(w.NivelAtual, 4);
        QCOMPARE(w.ListaEmUso, 0);
        QVERIFY(!w.Pasta()->isHidden());
        QVERIFY(w.Linhas()->isHidden());
        QCOMPARE(Atual(j), QStringLiteral("B2"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 5/8"));
        w.Movimento_Click(4);

        QVERIFY(j.clica("ID_Conta"));
        QCOMPARE(w.NovoRotulo()->text(), QStringLiteral("Plano de Contas - Conta"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/4"));
        QCOMPARE(Atual(j), QStringLiteral("Alfa"));
        w.Movimento_Click(5);
        QCOMPARE(Atual(j), QStringLiteral("O'Neil"));

        QVERIFY(j.clica("ID_Setor"));
        QCOMPARE(Atual(j), QStringLiteral("Despesas de Pessoal"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/15"));
        QVERIFY(j.clica("ID_Conta"));
        QCOMPARE(Atual(j), QStringLiteral("O'Neil"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 4/4"));
        QVERIFY(j.clica("ID_Item"));
        QCOMPARE(Atual(j), QStringLiteral("G1"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 6/8"));

        // The pressed Item tool clicked again: no view, the editing tools off, the level kept.
        QVERIFY(j.clica("ID_Item"));
        QVERIFY(w.Pasta()->isHidden());
        QVERIFY(!w.NavegacaoVisivel());
        QCOMPARE(w.NivelAtual, 4);
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            QVERIFY2(!j.habilitada(id), id);
        // The Grupo view from there, then its tool clicked again: Grupo stays the level.
        QVERIFY(j.clica("ID_Grupo"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/70"));
        QVERIFY(j.habilitada("ID_Incluir"));
        QVERIFY(!j.habilitada("ID_Filtrar"));
        QVERIFY(j.clica("ID_Grupo"));
        QVERIFY(w.Linhas()->isHidden());
        QCOMPARE(w.NivelAtual, 2);
        QVERIFY(!j.habilitada("ID_Incluir"));
    }

    // A level whose list is empty keeps its remembered row; the reports view hides the rows and
    // the remembered item comes back after it.
    void trocaVisaoVazioERelatorios() {
        JanelaContas j(Oito);
        contas::Contas& w = *j.janela;
        VaiPara(j, 3);
        QVERIFY(j.clica("ID_Relatorios"));
        QVERIFY(!w.Relatos()->isHidden());
        QVERIFY(w.Pasta()->isHidden());
        QVERIFY(!w.NavegacaoVisivel());
        QVERIFY(!j.habilitada("ID_Filtrar"));
        QCOMPARE(w.NivelAtual, 4);
        QVERIFY(j.clica("ID_Item"));
        QVERIFY(w.Relatos()->isHidden());
        QCOMPARE(Atual(j), QStringLiteral("A3"));
        // Every item gone (another PC): the item view empties, its remembered row stays.
        j.banco.executa("DELETE FROM NivelCategoria4");
        QVERIFY(j.clica("ID_Setor"));
        QVERIFY(j.clica("ID_Item"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
        QCOMPARE(w.UltimoCodigo[3], qint64(1003));
        QVERIFY(j.clica("ID_Setor"));
        QCOMPARE(w.UltimoCodigo[3], qint64(1003));
    }

    // Entering the reports view selects the report chosen last, else the first, else nothing.
    void relatorios_data() {
        QTest::addColumn<int>("relatorios");
        QTest::addColumn<int>("escolhido"); // the row chosen on an earlier visit, -1 none
        QTest::addColumn<int>("linha");
        QTest::addColumn<qint64>("codigo");
        QTest::newRow("no reports") << 0 << -1 << -1 << qint64(0);
        QTest::newRow("two, none chosen: the first") << 2 << -1 << 0 << qint64(7);
        QTest::newRow("two, the second chosen before") << 2 << 1 << 1 << qint64(9);
        QTest::newRow("two, the first chosen before") << 2 << 0 << 0 << qint64(7);
    }
    void relatorios() {
        QFETCH(int, relatorios);
        QFETCH(int, escolhido);
        QFETCH(int, linha);
        QFETCH(qint64, codigo);
        JanelaContas j([relatorios](comum::BancoDados& b) {
            Oito(b);
            if (relatorios == 2) {
                b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (7, 'Anual')");
                b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (9, 'Mensal')");
            }
        });
        contas::Contas& w = *j.janela;
        if (escolhido >= 0) {
            QVERIFY(j.clica("ID_Relatorios"));
            w.Lista()->setCurrentRow(escolhido);
            QVERIFY(j.clica("ID_Conta"));
            QVERIFY(w.Relatos()->isHidden());
            w.CodigoRelatorioEscolhido = 0;
        }
        QVERIFY(j.clica("ID_Relatorios"));
        QVERIFY(!w.Relatos()->isHidden());
        QVERIFY(w.Pasta()->isHidden() && w.Linhas()->isHidden());
        QVERIFY(!w.NavegacaoVisivel());
        QCOMPARE(w.Lista()->currentRow(), linha);
        QCOMPARE(w.IndiceRelatorioEscolhido, std::max(linha, 0));
        QCOMPARE(w.CodigoRelatorioEscolhido, codigo);
        QCOMPARE(w.NivelAtual, escolhido >= 0 ? 3 : 4);
    }

    // With archive months loaded the editing tools stay off after every switch; the search
    // stays on in the item view.
    void trocaVisaoComArquivo() {
        JanelaContas j([](comum::BancoDados& b) {
            Oito(b);
            b.executa("UPDATE DadosEmpresa SET Morto = -1");
        });
        QVERIFY(j.janela->MortoCarregado);
        for (const char* id : {"ID_Setor", "ID_Relatorios", "ID_Conta", "ID_Item"}) {
            QVERIFY2(j.clica(id), id);
            for (const char* e : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
                QVERIFY2(!j.habilitada(e), (QByteArray(id) + " " + e).constData());
        }
        QVERIFY(j.habilitada("ID_Filtrar"));
    }

    // Several found: the message, the filter row on the first marked item, its moves over this
    // PC's own marks, counter and buttons, and the way back on the same item.
    void filtroComVarios() {
        JanelaContas j(Oito);
        VaiPara(j, 3);
        Procura(QStringLiteral("Item"), QStringLiteral("1"));
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalEncontrado, 4);
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral(
                                    "Foram encontrados 4 registros,  \rcom as regras de filtro estabelecidas.")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registros encontrados"));
        QVERIFY(j.janela->FiltroVisivel());
        QVERIFY(!j.janela->NavegacaoVisivel());
        QCOMPARE(Atual(j), QStringLiteral("A1"));
        QCOMPARE(j.status(3), QStringLiteral("4 Registros 1/8"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, true, true}));
        QCOMPARE(j.janela->focusWidget(), j.janela->MoveFiltro(3));
        // Another PC opening its search clears the shared marks: this browse keeps its own.
        j.banco.executa("UPDATE NivelCategoria4 SET Marca = 0");

        const struct {
            int botao;
            const char* item;
            int posicao;
            QList<bool> botoes;
        } passos[] = {{3, "B1", 4, {true, true, true, true, true}},   {3, "G1", 6, {true, true, true, true, true}},
                      {3, "O1", 8, {true, true, true, false, false}}, {3, "O1", 8, {true, true, true, false, false}},
                      {1, "G1", 6, {true, true, true, true, true}},   {0, "A1", 1, {false, false, true, true, true}},
                      {4, "O1", 8, {true, true, true, false, false}}, {1, "G1", 6, {true, true, true, true, true}}};
        for (const auto& p : passos) {
            j.janela->MoveFiltro_Click(p.botao);
            QCOMPARE(Atual(j), QString::fromLatin1(p.item));
            QCOMPARE(j.janela->RegistroAtual[0], p.posicao);
            QCOMPARE(j.status(3), QStringLiteral("4 Registros %1/8").arg(p.posicao));
            QCOMPARE(Habilitados(j, true), p.botoes);
        }
        j.falsos.sons.tocados.clear();
        j.janela->MoveFiltro(2)->click();
        QCOMPARE(j.sons().size(), 1);
        QVERIFY(!j.janela->FiltroVisivel());
        QVERIFY(j.janela->NavegacaoVisivel());
        QCOMPARE(Atual(j), QStringLiteral("G1"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 6/8"));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // One found by a Conta's name with an apostrophe: its message, only the leave button, the
    // counter of one; a command run during the filtered browse leaves it first (a view switch).
    void filtroComUm() {
        JanelaContas j(Oito);
        Procura(QStringLiteral("Conta"), QStringLiteral("O'Ne"));
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalEncontrado, 1);
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral(
                                    "Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas.")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro encontrado"));
        QCOMPARE(Atual(j), QStringLiteral("O1"));
        QCOMPARE(j.status(3), QStringLiteral("1 Registro 8/8"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, false, false}));
        QVERIFY(j.clica("ID_Setor"));
        QVERIFY(!j.janela->FiltroVisivel());
        QVERIFY(j.janela->MoveFiltro(0)->isHidden());
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/15"));
        QVERIFY(j.clica("ID_Item"));
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        QCOMPARE(Atual(j), QStringLiteral("O1"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 8/8"));
    }

    // Nothing found, or the dialog cancelled (also from inside a filtered browse, which the
    // command leaves first): the normal browse stays on the item shown.
    void filtroSemResultado_data() {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<bool>("deFiltro");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("achados");
        const QStringList nenhum{
            QStringLiteral("Não foi encontrado nenhum registro, \rcom as regras de filtro estabelecidas.")};
        QTest::newRow("nothing found") << false << false << nenhum << 0;
        QTest::newRow("cancelled") << true << false << QStringList{} << -1;
        QTest::newRow("cancelled from a filtered browse") << true << true << QStringList{} << -1;
    }
    void filtroSemResultado() {
        QFETCH(bool, cancela);
        QFETCH(bool, deFiltro);
        QFETCH(QStringList, mensagens);
        QFETCH(int, achados);
        JanelaContas j(Oito);
        VaiPara(j, 2);
        if (deFiltro) {
            Procura(QStringLiteral("Item"), QStringLiteral("B"));
            QVERIFY(j.clica("ID_Filtrar"));
            QVERIFY(j.janela->FiltroVisivel());
            j.janela->MoveFiltro_Click(3);
            QCOMPARE(Atual(j), QStringLiteral("B2"));
            j.falsos.mensagens.mostradas.clear();
        }
        Procura(QStringLiteral("Item"), QStringLiteral("zz"), cancela);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalEncontrado, achados);
        QCOMPARE(j.mensagens(), mensagens);
        if (!cancela) QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum registro encontrado"));
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        const int p = deFiltro ? 5 : 2;
        QCOMPARE(Atual(j), QString::fromLatin1(Itens[p - 1]));
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/8").arg(p));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // An item another PC stored after the load is among the marked ones: the list is read again,
    // so the counter counts it and the filter row reaches it.
    void filtroComItemNovo() {
        JanelaContas j(Oito);
        j.banco.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto, Marca) "
                        "VALUES (2000, 101, 'A0', 0, 0)");
        Procura(QStringLiteral("Conta"), QStringLiteral("Alfa"));
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalEncontrado, 4);
        QCOMPARE(Atual(j), QStringLiteral("A0"));
        QCOMPARE(j.status(3), QStringLiteral("4 Registros 1/9"));
        j.janela->MoveFiltro_Click(4);
        QCOMPARE(Atual(j), QStringLiteral("A3"));
        QCOMPARE(j.status(3), QStringLiteral("4 Registros 4/9"));
    }

    // The rows as the user sees them: the tips, the panel centred, the six in sixths under it,
    // the five with the leave button over the two middle sixths, also after a resize; only the
    // filter row sounds on hover, its first button counting as entered already.
    void linhas() {
        JanelaContas j(Oito);
        contas::Contas& w = *j.janela;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList dicas{"primeiro registro",     "registro anterior", "Volta um nível abaixo",
                                "Avança um nível acima", "próximo registro",  "último registro"};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(w.Movimento(k)->toolTip(), dicas[k]);

        const auto confere = [&w](QFrame* painel, bool filtro) {
            QWidget* area = w.centralWidget();
            const QRect p(painel->mapTo(area, QPoint()), painel->size());
            const int r = w.Movimento(0)->height();
            QVERIFY(qAbs(p.x() - (area->width() - p.width()) / 2) <= 1);
            QVERIFY(qAbs(p.y() - (area->height() - p.height() - r) / 2) <= 1);
            const int sexto[5] = {0, 1, 2, 4, 5};
            for (int k = 0; k < (filtro ? 5 : 6); ++k) {
                QPushButton* b = filtro ? w.MoveFiltro(k) : w.Movimento(k);
                QVERIFY(!b->isHidden());
                const QPoint o = b->mapTo(area, QPoint());
                QCOMPARE(o.y(), p.y() + p.height());
                QCOMPARE(o.x(), p.x() + p.width() * (filtro ? sexto[k] : k) / 6);
                QCOMPARE(b->width(), filtro && k == 2 ? p.width() / 3 : p.width() / 6);
            }
        };
        confere(w.Pasta(), false);
        w.grab().save(QStringLiteral("/tmp/contas_movimento.png"));

        const auto entra = [](QWidget* b) {
            QEvent e(QEvent::Enter);
            QApplication::sendEvent(b, &e);
        };
        j.falsos.sons.tocados.clear();
        entra(w.Movimento(4));
        entra(w.Movimento(1));
        QVERIFY(j.sons().isEmpty());

        Procura(QStringLiteral("Item"), QStringLiteral("1"));
        QVERIFY(j.clica("ID_Filtrar"));
        QVERIFY(w.FiltroVisivel());
        confere(w.Pasta(), true);
        w.resize(1300, 820);
        QCoreApplication::processEvents();
        confere(w.Pasta(), true);
        w.grab().save(QStringLiteral("/tmp/contas_filtro.png"));
        j.falsos.sons.tocados.clear();
        w.MoveFiltro(0)->setEnabled(true);
        entra(w.MoveFiltro(0));
        QVERIFY(j.sons().isEmpty());
        entra(w.MoveFiltro(3));
        entra(w.MoveFiltro(3));
        QCOMPARE(j.sons().size(), 1);
        QVERIFY(j.sons().first().endsWith(QStringLiteral("mousemov.wav")));

        QVERIFY(j.clica("ID_Grupo"));
        w.resize(900, 640);
        QCoreApplication::processEvents();
        confere(w.Linhas(), false);
        w.grab().save(QStringLiteral("/tmp/contas_linhas.png"));
    }

    // A right click on a browse button opens the pop-up of the control that has the focus.
    void menuDoBotao() {
        JanelaContas j(Oito);
        contas::Contas& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Ativando();
        QCOMPARE(w.focusWidget(), w.Movimento(4));
        QWidget* controle = nullptr;
        bool abriu = false;
        std::function<void(int)> espera = [&](int tentativas) {
            QTimer::singleShot(0, [&, tentativas] {
                QWidget* m = QApplication::activePopupWidget();
                if (!m && tentativas > 0) return espera(tentativas - 1);
                abriu = m != nullptr;
                controle = w.ControleClicado();
                if (m) m->close();
            });
        };
        espera(50);
        Q_EMIT w.Movimento(5)->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(abriu);
        QCOMPARE(controle, static_cast<QWidget*>(w.Movimento(4)));
    }

    // The search dialog as this program shows it: its caption, its fields and where its rows
    // stand.
    void dialogo() {
        JanelaContas j(Oito);
        QStringList campos;
        QRect chave, conteudo;
        bool campoInteiro = false, semSobrepor = false;
        teste::QuandoModal([&](QWidget* w) {
            auto* d = qobject_cast<contas::ProContas*>(w);
            if (!d) return;
            QCOMPARE(d->windowTitle(), QStringLiteral("Critérios do Filtro de Procura - Plano de Contas"));
            for (int i = 0; i < d->Campo(0)->count(); ++i)
                campos << d->Campo(0)->itemText(i);
            chave = d->Chave(0)->geometry();
            conteudo = d->Conteudo(0)->geometry();
            // The longest field name shows whole, and link, field and label stand apart.
            const QRect campo = d->Campo(0)->geometry();
            campoInteiro = campo.width() >= d->Campo(0)->sizeHint().width();
            int rotulo = d->Criterio(0)->geometry().left();
            for (const QLabel* l : d->findChildren<QLabel*>())
                if (l->text() == QStringLiteral("do registro,") && l->geometry().top() < campo.bottom())
                    rotulo = std::min(rotulo, l->geometry().left());
            semSobrepor = chave.right() < campo.left() && campo.right() < rotulo;
            d->BotaoProcura(1)->click();
        });
        QCOMPARE(j.janela->Procura()->Abre(j.banco), -1);
        QCOMPARE(campos, (QStringList{"Qualquer campo", "Categoria", "Setor", "Grupo", "Conta", "Item"}));
        QCOMPARE(chave.x(), 180 / 15);
        QCOMPARE(conteudo.x(), 4860 / 15);
        QVERIFY(campoInteiro);
        QVERIFY(semSobrepor);
    }
};

QTEST_MAIN(TstContasMovimento)
#include "tst_contas_movimento.moc"
