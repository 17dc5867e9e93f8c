// Browsing the sales list: record and date moves on a list with repeated dates, the counter and
// the buttons it enables at both ends, the keys of both rows, the search result with its three
// messages, and filter mode with its own counter, buttons and way back.
#include "core/Cursor.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/ProcurarFiltro.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using teste::JanelaVendas;

namespace {

// Five quotes dated 1, 1, 2, 2 and 3 at positions 1 to 5 (customers in name order within a day);
// the description "alvo" on positions 2, 3 and 5, "unico" on 4. One order.
void DatasRepetidas(comum::BancoDados& b) {
    const QDate d1(2009, 4, 1), d2(2009, 4, 7), d3(2009, 5, 2);
    const struct {
        const char* nome;
        QDate data;
        const char* historico;
    } orcamentos[] = {
        {"Caio", d1, "alvo"}, {"Abel", d1, "y"}, {"Eva", d3, "alvo"}, {"Davi", d2, "unico"}, {"Cida", d2, "alvo"}};
    int n = 0;
    for (const auto& o : orcamentos) {
        const qint64 v = teste::Documento(b, QStringLiteral("ORC%1").arg(++n, 4, 10, QLatin1Char('0')), o.data,
                                          teste::Pessoa(b, QString::fromLatin1(o.nome)), false);
        b.executa(QStringLiteral("UPDATE Venda SET Historico = ? WHERE Codigo = ?"),
                  {QString::fromLatin1(o.historico), v});
    }
    teste::Documento(b, QStringLiteral("PED0001"), d1, teste::Pessoa(b, QStringLiteral("Zeca")), true);
}

// Positions of the fixture by customer: Abel 1, Caio 2, Cida 3, Davi 4, Eva 5.
int Posicao(const JanelaVendas& j) {
    const QString nome = j.janela->TextoC(2)->Texto();
    return QStringList{"Abel", "Caio", "Cida", "Davi", "Eva"}.indexOf(nome) + 1;
}

void VaiPara(JanelaVendas& j, int posicao) {
    j.janela->Movimento_Click(0);
    for (int i = 1; i < posicao; ++i)
        j.janela->Movimento_Click(4);
}

QList<bool> Habilitados(const JanelaVendas& j, bool filtro) {
    QList<bool> l;
    for (int i = 0; i < (filtro ? 5 : 6); ++i)
        l << (filtro ? j.janela->MoveFiltro(i) : j.janela->Movimento(i))->isEnabled();
    return l;
}

// Fills the search dialog's first row with "Descrição" "contenha" texto and presses OK (or Cancelar).
void Procura(const QString& texto, bool cancela = false) {
    teste::QuandoModal([texto, cancela](QWidget* w) {
        auto* d = qobject_cast<comum::ProcurarFiltro*>(w);
        if (!d) return;
        d->Campo(0)->setCurrentIndex(d->Campo(0)->findText(QStringLiteral("Descrição")));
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

class TstMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void movimentos_data() {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("botao");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QList<bool>>("botoes");
        QTest::newRow("next date from 1: first of the next date") << 1 << 3 << 3 << Todos6;
        QTest::newRow("next date from 3: the only one of day 3") << 3 << 3 << 5 << Ultimo6;
        QTest::newRow("next date from 4") << 4 << 3 << 5 << Ultimo6;
        QTest::newRow("next date on the last date: last") << 5 << 3 << 5 << Ultimo6;
        QTest::newRow("previous date from 5: last of the previous date") << 5 << 2 << 4 << Todos6;
        QTest::newRow("previous date from 3") << 3 << 2 << 2 << Todos6;
        QTest::newRow("previous date from 4 passes its own day") << 4 << 2 << 2 << Todos6;
        QTest::newRow("previous date from 2: first record") << 2 << 2 << 1 << Primeiro6;
        QTest::newRow("first") << 4 << 0 << 1 << Primeiro6;
        QTest::newRow("last") << 2 << 5 << 5 << Ultimo6;
        QTest::newRow("next") << 2 << 4 << 3 << Todos6;
        QTest::newRow("next on the last stays") << 5 << 4 << 5 << Ultimo6;
        QTest::newRow("previous") << 3 << 1 << 2 << Todos6;
        QTest::newRow("previous on the first stays") << 1 << 1 << 1 << Primeiro6;
    }
    void movimentos() {
        QFETCH(int, inicio);
        QFETCH(int, botao);
        QFETCH(int, fim);
        QFETCH(QList<bool>, botoes);
        JanelaVendas j(DatasRepetidas);
        QCOMPARE(j.janela->TotalRegistros, 5);
        VaiPara(j, inicio);
        QCOMPARE(Posicao(j), inicio);
        j.janela->Movimento_Click(botao);
        QCOMPARE(Posicao(j), fim);
        QCOMPARE(j.janela->RegistroAtual, fim);
        QCOMPARE(j.janela->DadosRezove().AbsolutePosition() + 1, fim);
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/5").arg(fim));
        QCOMPARE(Habilitados(j, false), botoes);
    }

    // The keys of the navigation row act as their buttons, and only through an enabled one.
    void teclas_data() {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("fim");
        QTest::newRow("Up: next date") << 1 << int(Qt::Key_Up) << 3;
        QTest::newRow("Page Up: next date") << 1 << int(Qt::Key_PageUp) << 3;
        QTest::newRow("Down: previous date") << 5 << int(Qt::Key_Down) << 4;
        QTest::newRow("Page Down: previous date") << 5 << int(Qt::Key_PageDown) << 4;
        QTest::newRow("Home") << 4 << int(Qt::Key_Home) << 1;
        QTest::newRow("End") << 2 << int(Qt::Key_End) << 5;
        QTest::newRow("Right") << 2 << int(Qt::Key_Right) << 3;
        QTest::newRow("Left") << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("Home on the first: disabled") << 1 << int(Qt::Key_Home) << 1;
        QTest::newRow("End on the last: disabled") << 5 << int(Qt::Key_End) << 5;
        QTest::newRow("another key") << 3 << int(Qt::Key_A) << 3;
    }
    void teclas() {
        QFETCH(int, inicio);
        QFETCH(int, tecla);
        QFETCH(int, fim);
        JanelaVendas j(DatasRepetidas);
        VaiPara(j, inicio);
        j.falsos.sons.tocados.clear();
        // Any button of the row takes the key; button 1 or 4 is always enabled here.
        QPushButton* b = j.janela->Movimento(inicio == 1 ? 4 : 1);
        QTest::keyClick(b, Qt::Key(tecla));
        QCOMPARE(Posicao(j), fim);
        QCOMPARE(j.janela->RegistroAtual, fim);
        QCOMPARE(j.sons().size(), inicio == fim ? 0 : 1);
    }

    void contadorNasPontas_data() {
        QTest::addColumn<int>("documentos");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QList<bool>>("botoes");
        QTest::newRow("empty") << 0 << "Registro 0/0" << Nenhum6;
        QTest::newRow("one") << 1 << "Registro 1/1" << Nenhum6;
        QTest::newRow("two, on the first") << 2 << "Registro 1/2" << Primeiro6;
    }
    void contadorNasPontas() {
        QFETCH(int, documentos);
        QFETCH(QString, contador);
        QFETCH(QList<bool>, botoes);
        JanelaVendas j([documentos](comum::BancoDados& b) {
            for (int i = 0; i < documentos; ++i)
                teste::Documento(b, QStringLiteral("ORC000%1").arg(i), QDate(2009, 1, 1 + i),
                                 teste::Pessoa(b, QStringLiteral("P%1").arg(i)), false);
        });
        QCOMPARE(j.status(3), contador);
        QCOMPARE(Habilitados(j, false), botoes);
        // A click with nothing to move to only sounds.
        if (documentos < 2) {
            j.falsos.sons.tocados.clear();
            for (int k = 0; k < 6; ++k)
                j.janela->Movimento_Click(k);
            QCOMPARE(j.sons().size(), 6);
            QCOMPARE(j.status(3), contador);
        }
    }

    // While a record is edited the counter and the buttons are left alone.
    void contadorParadoAoEditar() {
        JanelaVendas j(DatasRepetidas);
        VaiPara(j, 3);
        j.gravaRegistro()->Edita(true);
        j.janela->RegistroAtual = 1;
        j.janela->Status()->defineTexto(3, QStringLiteral("x"));
        j.janela->NumerandoRegistro();
        QCOMPARE(j.status(3), QStringLiteral("x"));
    }

    // Three documents found: the message, the filter row on the first marked document, its
    // moves, its counter and its buttons, then the way back on the same document.
    void filtroComTres() {
        JanelaVendas j(DatasRepetidas);
        VaiPara(j, 4);
        Procura(QStringLiteral("alvo"));
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalMarcados, 3);
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral(
                                    "Foram encontrados 3 registros,  \rcom as regras de filtro estabelecidas.")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registros encontrados"));
        QVERIFY(j.janela->FiltroVisivel());
        QVERIFY(!j.janela->NavegacaoVisivel());
        QCOMPARE(Posicao(j), 2);
        QCOMPARE(j.status(3), QStringLiteral("3 Registros 2/5"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, true, true}));
        // The marks are this connection's: the shared column is never written, and a mark left
        // there (another PC, an older program) never joins the filter.
        QCOMPARE(j.janela->banco().valor(QStringLiteral("SELECT COUNT(*) FROM Venda WHERE Marca <> 0")).toInt(), 0);
        j.janela->banco().executa(QStringLiteral("UPDATE Venda SET Marca = -1"));

        const struct {
            int botao, posicao;
            QList<bool> botoes;
        } passos[] = {{3, 3, {true, true, true, true, true}},
                      {3, 5, {true, true, true, false, false}},
                      {1, 3, {true, true, true, true, true}},
                      {4, 5, {true, true, true, false, false}},
                      {0, 2, {false, false, true, true, true}}};
        for (const auto& p : passos) {
            j.janela->MoveFiltro_Click(p.botao);
            QCOMPARE(Posicao(j), p.posicao);
            QCOMPARE(j.status(3), QStringLiteral("3 Registros %1/5").arg(p.posicao));
            QCOMPARE(Habilitados(j, true), p.botoes);
        }
        j.janela->MoveFiltro_Click(3);
        // F, from any button of the row, leaves filter mode on the same document.
        QTest::keyClick(j.janela->MoveFiltro(1), Qt::Key_F);
        QVERIFY(!j.janela->FiltroVisivel());
        QVERIFY(j.janela->NavegacaoVisivel());
        QCOMPARE(Posicao(j), 3);
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/5"));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // One document found, first or inside the list, from the first or another document: only the
    // leave button of the filter row is enabled from the start, and stays so when the window is
    // activated again (the message box closing).
    void filtroComUm_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("posicao");
        QTest::newRow("inside the list") << "unico" << 1 << 4;
        QTest::newRow("first of the list, shown from another") << "y" << 3 << 1;
        QTest::newRow("inside the list, from the last") << "unico" << 5 << 4;
    }
    void filtroComUm() {
        QFETCH(QString, texto);
        QFETCH(int, antes);
        QFETCH(int, posicao);
        JanelaVendas j(DatasRepetidas);
        VaiPara(j, antes);
        Procura(texto);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral(
                                    "Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas.")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro encontrado"));
        QCOMPARE(Posicao(j), posicao);
        QCOMPARE(j.status(3), QStringLiteral("1 Registro %1/5").arg(posicao));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, false, false}));
        QEvent ativada(QEvent::ActivationChange);
        QCoreApplication::sendEvent(j.janela.get(), &ativada);
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, false, false}));
        // A toolbar command leaves filter mode first.
        QVERIFY(j.clica("ID_Pedidos"));
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
    }

    // Nothing found, or the dialog cancelled: the navigation row stays on the document shown.
    void filtroSemResultado_data() {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("nothing found")
            << false
            << QStringList{
                   QStringLiteral("Não foi encontrado nenhum registro, \rcom as regras de filtro estabelecidas.")};
        QTest::newRow("cancelled") << true << QStringList{};
    }
    void filtroSemResultado() {
        QFETCH(bool, cancela);
        QFETCH(QStringList, mensagens);
        JanelaVendas j(DatasRepetidas);
        VaiPara(j, 4);
        // An earlier quote saved meanwhile on another PC: the list read again after the dialog has it,
        // and the counter follows, on the same document.
        teste::Documento(j.janela->banco(), QStringLiteral("ORC0009"), QDate(2009, 1, 5),
                         teste::Pessoa(j.janela->banco(), QStringLiteral("Bia")), false);
        Procura(QStringLiteral("nada disso"), cancela);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.mensagens(), mensagens);
        if (!cancela) QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum registro encontrado"));
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        QCOMPARE(j.janela->TextoC(2)->Texto(), QStringLiteral("Davi"));
        QCOMPARE(j.janela->RegistroAtual, 5);
        QCOMPARE(j.status(3), QStringLiteral("Registro 5/6"));
    }

    // Only the navigation row sounds when the pointer enters another of its buttons; its first
    // button counts as entered already.
    void somAoPassar() {
        JanelaVendas j(DatasRepetidas);
        VaiPara(j, 3);
        j.falsos.sons.tocados.clear();
        const auto entra = [](QWidget* w) {
            QEvent e(QEvent::Enter);
            QApplication::sendEvent(w, &e);
        };
        entra(j.janela->Movimento(0));
        QVERIFY(j.sons().isEmpty());
        entra(j.janela->Movimento(4));
        entra(j.janela->Movimento(4));
        QCOMPARE(j.sons().size(), 1);
        QVERIFY(j.sons().first().endsWith(QStringLiteral("mousemov.wav")));
        j.janela->MoveFiltroVer(j.janela->Pasta(), true);
        j.falsos.sons.tocados.clear();
        entra(j.janela->MoveFiltro(1));
        entra(j.janela->MoveFiltro(3));
        QVERIFY(j.sons().isEmpty());
    }

    // Both rows lie in sixths of the tab block; the leave button takes the two middle ones.
    void layout() {
        JanelaVendas j(DatasRepetidas);
        vendas::VendForm& v = *j.janela;
        v.resize(1000, 700);
        v.PosicionandoMovimento(v.Pasta(), true);
        const QRect p = v.Pasta()->geometry();
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(v.Movimento(k)->y(), p.bottom() + 1);
            QCOMPARE(v.Movimento(k)->x(), p.x() + p.width() * k / 6);
            QCOMPARE(v.Movimento(k)->width(), p.width() / 6);
        }
        v.MoveFiltroVer(v.Pasta(), true);
        QVERIFY(!v.NavegacaoVisivel());
        const int sexto[5] = {0, 1, 2, 4, 5};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(v.MoveFiltro(k)->x(), p.x() + p.width() * sexto[k] / 6);
            QCOMPARE(v.MoveFiltro(k)->width(), k == 2 ? p.width() / 3 : p.width() / 6);
        }
        QCOMPARE(v.Movimento(2)->toolTip(), QStringLiteral("data anterior"));
        QCOMPARE(v.Movimento(3)->toolTip(), QStringLiteral("próxima data"));
        QCOMPARE(v.MoveFiltro(2)->toolTip(), QStringLiteral("Sair do Modo de Filtro"));
        v.Navegar(false);
        QVERIFY(!v.NavegacaoVisivel());
    }
};

QTEST_MAIN(TstMovimento)
#include "tst_movimento.moc"
