// Browsing the production reports: the counter and the buttons it enables for none, one and
// several reports, the record moves and the month jumps across years, the search result with its
// messages, and the filtered browse over this PC's marks with its counter, buttons and ways out.
#include "core/Cursor.h"
#include "tst_form_vedididu.h"
#include "ui/Abas.h"
#include "ui/ProcVedididu.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using teste::JanelaProducao;

namespace {

// Fourteen reports over three years in browse order (NumRelatorio = position), months with one,
// two or no reports and Decembers followed by Januarys; "Viga" is made on reports 3, 8 and 12.
// The fixture's factory on a data folder whose seeded units, lines and products are cleared first.
void Fabrica(comum::BancoDados& b) {
    b.executa("DELETE FROM Unidades");
    b.executa("DELETE FROM Linhas");
    b.executa("DELETE FROM Produtos");
    teste::DadosPadrao(b);
}

const char* const Datas[] = {"2007-11-05", "2007-11-20", "2007-12-20", "2008-04-10", "2008-04-15",
                             "2008-12-01", "2008-12-30", "2009-01-15", "2009-02-10", "2009-02-25",
                             "2009-03-05", "2009-03-20", "2009-05-02", "2009-05-20"};
constexpr int Total = 14;

void TresAnos(comum::BancoDados& b) {
    Fabrica(b);
    b.executa("DELETE FROM VendaVedididu");
    b.executa("DELETE FROM VendaOrdemProd");
    for (int i = 0; i < Total; ++i) {
        const int n = i + 1;
        b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao, HomemConcreto, HomemFerragem, "
                  "ConsumoCimento, ConsumoFerragem, Marca) VALUES (?, ?, ?, 1, 1, 10, 1, 0)",
                  {n, QStringLiteral("MAA%1").arg(n, 4, 10, QLatin1Char('0')), QString::fromLatin1(Datas[i])});
        const bool viga = n == 3 || n == 8 || n == 12;
        b.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu, QdeFaltante) "
                  "VALUES (?, ?, 'FAA0001', 0, 0)",
                  {n, viga ? 102 : 101});
    }
}

int Posicao(const JanelaProducao& j) {
    const comum::Cursor* c = j.janela->DadosOrdem();
    return c && !c->BOF() && !c->EOF() ? int(c->inteiro(QStringLiteral("NumRelatorio"))) : 0;
}

void VaiPara(JanelaProducao& j, int posicao) {
    j.janela->Movimento_Click(0);
    for (int i = 1; i < posicao; ++i)
        j.janela->Movimento_Click(4);
}

QList<bool> Habilitados(const JanelaProducao& j, bool filtro) {
    QList<bool> l;
    for (int i = 0; i < (filtro ? 5 : 6); ++i)
        l << (filtro ? j.janela->MoveFiltro(i) : j.janela->Movimento(i))->isEnabled();
    return l;
}

// Works the search dialog once it is up: "Produto" "contenha" texto, then OK (or Cancelar).
void Procura(const QString& texto, bool cancela = false) {
    teste::QuandoModal([texto, cancela](QWidget* w) {
        auto* d = qobject_cast<producao::ProcVedididu*>(w);
        if (!d) return;
        d->Campo(0)->setCurrentIndex(d->Campo(0)->findText(QStringLiteral("Produto")));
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

class TstFormVedididuMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The counter and the row at load for none, one and several reports; the focus by position;
    // with fewer than two reports a click only sounds.
    void contador_data() {
        QTest::addColumn<int>("relatorios");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QList<bool>>("botoes");
        QTest::addColumn<int>("foco");
        QTest::newRow("none") << 0 << "Registro 0/0" << Nenhum6 << -1;
        QTest::newRow("one") << 1 << "Registro 1/1" << Nenhum6 << -1;
        QTest::newRow("three, on the first") << 3 << "Registro 1/3" << Primeiro6 << 4;
    }
    void contador() {
        QFETCH(int, relatorios);
        QFETCH(QString, contador);
        QFETCH(QList<bool>, botoes);
        QFETCH(int, foco);
        JanelaProducao j([relatorios](comum::BancoDados& b) {
            Fabrica(b);
            b.executa("DELETE FROM VendaOrdemProd WHERE NumRelatorio > ?", {relatorios});
            b.executa("DELETE FROM VendaVedididu WHERE NumRelatorio > ?", {relatorios});
        });
        QVERIFY(j.carregou);
        QCOMPARE(j.janela->TotalRegistros, relatorios);
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        QCOMPARE(j.status(3), contador);
        QCOMPARE(Habilitados(j, false), botoes);
        if (foco >= 0) QCOMPARE(j.janela->focusWidget(), j.janela->Movimento(foco));
        if (relatorios < 2) {
            j.falsos.sons.tocados.clear();
            for (int k = 0; k < 6; ++k)
                j.janela->Movimento_Click(k);
            QCOMPARE(j.sons().size(), 6);
            QVERIFY(j.sons().first().endsWith(QStringLiteral("mousecli.wav")));
            QCOMPARE(j.status(3), contador);
        } else {
            j.janela->Movimento_Click(5);
            QCOMPARE(j.status(3), QStringLiteral("Registro 3/3"));
            QCOMPARE(Habilitados(j, false), Ultimo6);
            QCOMPARE(j.janela->focusWidget(), j.janela->Movimento(1));
        }
    }

    // Record moves and month jumps: the month counts with its year, previous month lands on the
    // last report of the nearest earlier month with reports and next month on the first of the
    // nearest later one; from the first month the first report, from the last month the last.
    void movimentos_data() {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("botao");
        QTest::addColumn<int>("fim");
        QTest::newRow("next month from Dec 2007: Apr 2008, next year") << 3 << 3 << 4;
        QTest::newRow("next month from Dec 2008 (its first): Jan 2009") << 6 << 3 << 8;
        QTest::newRow("next month from Dec 2008 (its last): Jan 2009") << 7 << 3 << 8;
        QTest::newRow("next month from Apr 2008: Dec 2008, same year") << 4 << 3 << 6;
        QTest::newRow("next month over an empty April: May 2009") << 11 << 3 << 13;
        QTest::newRow("next month from the last month: last report") << 13 << 3 << 14;
        QTest::newRow("previous month from Mar 2009: last of Feb 2009") << 12 << 2 << 10;
        QTest::newRow("previous month from Feb 2009: Jan 2009") << 10 << 2 << 8;
        QTest::newRow("previous month from Jan 2009: last of Dec 2008") << 8 << 2 << 7;
        QTest::newRow("previous month from Apr 2008: last of Dec 2007") << 5 << 2 << 3;
        QTest::newRow("previous month from Dec 2008: last of Apr 2008") << 6 << 2 << 5;
        QTest::newRow("previous month from the first month: first report") << 2 << 2 << 1;
        QTest::newRow("first") << 9 << 0 << 1;
        QTest::newRow("previous") << 9 << 1 << 8;
        QTest::newRow("next") << 9 << 4 << 10;
        QTest::newRow("last") << 9 << 5 << 14;
        QTest::newRow("next on the last stays") << 14 << 4 << 14;
        QTest::newRow("previous on the first stays") << 1 << 1 << 1;
    }
    void movimentos() {
        QFETCH(int, inicio);
        QFETCH(int, botao);
        QFETCH(int, fim);
        JanelaProducao j(TresAnos);
        QCOMPARE(j.janela->TotalRegistros, Total);
        VaiPara(j, inicio);
        QCOMPARE(Posicao(j), inicio);
        j.falsos.sons.tocados.clear();
        j.janela->Movimento_Click(botao);
        QCOMPARE(j.sons().size(), 1);
        QCOMPARE(Posicao(j), fim);
        QCOMPARE(j.janela->RegistroAtual, fim);
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/%2").arg(fim).arg(Total));
        QCOMPARE(Habilitados(j, false), fim == 1 ? Primeiro6 : fim == Total ? Ultimo6 : Todos6);
        QCOMPARE(j.janela->RelatorioAtual, qint64(fim));
    }

    // Several found, among them a report another PC saved after the load: the message, the
    // filter row on the first marked report, its moves over this PC's own marks, its counter and
    // buttons, and the way back on the same report.
    void filtroComVarios() {
        JanelaProducao j(TresAnos);
        VaiPara(j, 5);
        j.banco.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao, Marca) "
                        "VALUES (15, 'MAA0015', '2009-06-01', 0)");
        j.banco.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu, "
                        "QdeFaltante) VALUES (15, 102, 'FAA0002', 0, 0)");
        Procura(QStringLiteral("Viga"));
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalMarcados, 4);
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral(
                                    "Foram encontrados 4 registros,  \rcom as regras de filtro estabelecidas.")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registros encontrados"));
        QVERIFY(j.janela->FiltroVisivel());
        QVERIFY(!j.janela->NavegacaoVisivel());
        QCOMPARE(Posicao(j), 3);
        QCOMPARE(j.janela->TotalRegistros, 15);
        QCOMPARE(j.status(3), QStringLiteral("4 Registros 3/15"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, true, true}));
        QCOMPARE(j.janela->focusWidget(), j.janela->MoveFiltro(3));
        // Another PC opening its search clears the shared marks: this browse keeps its own.
        j.banco.executa("UPDATE VendaOrdemProd SET Marca = 0");

        const struct {
            int botao, posicao;
            QList<bool> botoes;
        } passos[] = {{3, 8, {true, true, true, true, true}},    {3, 12, {true, true, true, true, true}},
                      {3, 15, {true, true, true, false, false}}, {3, 15, {true, true, true, false, false}},
                      {1, 12, {true, true, true, true, true}},   {0, 3, {false, false, true, true, true}},
                      {4, 15, {true, true, true, false, false}}, {1, 12, {true, true, true, true, true}}};
        for (const auto& p : passos) {
            j.janela->MoveFiltro_Click(p.botao);
            QCOMPARE(Posicao(j), p.posicao);
            QCOMPARE(j.janela->RegistroAtual, p.posicao);
            QCOMPARE(j.status(3), QStringLiteral("4 Registros %1/15").arg(p.posicao));
            QCOMPARE(Habilitados(j, true), p.botoes);
        }
        j.falsos.sons.tocados.clear();
        j.janela->MoveFiltro(2)->click();
        QCOMPARE(j.sons().size(), 1);
        QVERIFY(!j.janela->FiltroVisivel());
        QVERIFY(j.janela->NavegacaoVisivel());
        QCOMPARE(Posicao(j), 12);
        QCOMPARE(j.status(3), QStringLiteral("Registro 12/15"));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // One found: its message, only the leave button enabled, the counter of one; a command run
    // during the filtered browse leaves it first (here the search again, then cancelled).
    void filtroComUm() {
        JanelaProducao j(Fabrica);
        j.janela->Movimento_Click(5);
        Procura(QStringLiteral("Viga"));
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral(
                                    "Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas.")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro encontrado"));
        QCOMPARE(Posicao(j), 2);
        QCOMPARE(j.status(3), QStringLiteral("1 Registro 2/3"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, false, false}));
        Procura(QString(), true);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalMarcados, -1);
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        QCOMPARE(Posicao(j), 2);
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/3"));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // Nothing found, or the dialog cancelled: the normal browse stays on the report shown.
    void filtroSemResultado_data() {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("achados");
        QTest::newRow("nothing found")
            << false
            << QStringList{QStringLiteral(
                   "Não foi encontrado nenhum registro, \rcom as regras de filtro estabelecidas.")}
            << 0;
        QTest::newRow("cancelled") << true << QStringList{} << -1;
    }
    void filtroSemResultado() {
        QFETCH(bool, cancela);
        QFETCH(QStringList, mensagens);
        QFETCH(int, achados);
        JanelaProducao j(Fabrica);
        j.janela->Movimento_Click(4);
        Procura(QStringLiteral("Laje"), cancela);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->TotalMarcados, achados);
        QCOMPARE(j.mensagens(), mensagens);
        if (!cancela) QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum registro encontrado"));
        QVERIFY(j.janela->NavegacaoVisivel());
        QVERIFY(!j.janela->FiltroVisivel());
        QCOMPARE(Posicao(j), 2);
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/3"));
        QCOMPARE(Habilitados(j, false), Todos6);
    }

    // The rows as the user sees them: the tips, the leave caption, the six in sixths under the
    // tabs, the five with the leave button twice as wide; only the filter row sounds on hover, its
    // first button counting as entered already.
    void linhas() {
        JanelaProducao j(TresAnos);
        producao::FormVedididu& v = *j.janela;
        v.resize(1000, 700);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        VaiPara(j, 4);
        const QStringList dicas{"primeiro registro", "registro anterior", "grupo anterior",
                                "próximo grupo",     "próximo registro",  "último registro"};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(v.Movimento(k)->toolTip(), dicas[k]);
        QCOMPARE(v.MoveFiltro(2)->text(), QStringLiteral("&Sair do Modo Filtro"));
        v.PosicionandoMovimento(v.Pasta(), true);
        const QRect p = v.Pasta()->geometry();
        for (int k = 0; k < 6; ++k) {
            const QRect b(v.Movimento(k)->mapTo(&v, QPoint()), v.Movimento(k)->size());
            const QPoint o = v.Pasta()->mapTo(&v, QPoint());
            QCOMPARE(b.y(), o.y() + p.height());
            QCOMPARE(b.x(), o.x() + p.width() * k / 6);
            QCOMPARE(b.width(), p.width() / 6);
        }
        v.grab().save(QStringLiteral("/tmp/vedididu_movimento.png"));

        const auto entra = [](QWidget* w) {
            QEvent e(QEvent::Enter);
            QApplication::sendEvent(w, &e);
        };
        j.falsos.sons.tocados.clear();
        entra(v.Movimento(4));
        entra(v.Movimento(1));
        QVERIFY(j.sons().isEmpty());
        v.MoveFiltroVer(v.Pasta(), true);
        QVERIFY(!v.NavegacaoVisivel());
        const int sexto[5] = {0, 1, 2, 4, 5};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(v.MoveFiltro(k)->mapTo(&v, QPoint()).x(),
                     v.Pasta()->mapTo(&v, QPoint()).x() + p.width() * sexto[k] / 6);
            QCOMPARE(v.MoveFiltro(k)->width(), k == 2 ? p.width() / 3 : p.width() / 6);
        }
        v.grab().save(QStringLiteral("/tmp/vedididu_filtro.png"));
        entra(v.MoveFiltro(0));
        QVERIFY(j.sons().isEmpty());
        entra(v.MoveFiltro(3));
        entra(v.MoveFiltro(3));
        QCOMPARE(j.sons().size(), 1);
        QVERIFY(j.sons().first().endsWith(QStringLiteral("mousemov.wav")));
    }
};

QTEST_MAIN(TstFormVedididuMovimento)
#include "tst_form_vedididu_movimento.moc"
