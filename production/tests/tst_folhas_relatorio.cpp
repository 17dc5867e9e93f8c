// The numbered production-report sheets: the number that follows, the sheets' pages (one number per
// sheet, 45 rows, the order-number prompt on all rows but the first), the numbers kept once printed
// and given back otherwise, but never over numbers another PC drew since; the draw and the
// give-back under the crash and two-writer harnesses.
#include "core/BancoDados.h"
#include "core/FolhasRelatorio.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelOrdVedididu.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtTest>
#include <stdexcept>

using comum::BancoDados;

namespace {

QString Contador(BancoDados& b) {
    return b.valor("SELECT UltimoRelVedididu FROM DadosEmpresa").toString();
}

void DefineContador(BancoDados& b, const QString& valor) {
    b.executa("UPDATE DadosEmpresa SET UltimoRelVedididu = ?", {valor});
}

const QString Prompt = QStringLiteral("F      -");

} // namespace

class TstFolhasRelatorio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void proximoNumero_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("banco novo") << "MAA0000"
                                    << "MAA0001";
        QTest::newRow("centena") << "MAA0099"
                                 << "MAA0100";
        QTest::newRow("segunda letra") << "MAA9999"
                                       << "MAB0000";
        QTest::newRow("primeira letra") << "MAZ9999"
                                        << "MBA0000";
        QTest::newRow("volta ao início") << "MZZ9999"
                                         << "MAA0000";
    }
    void proximoNumero() {
        QFETCH(QString, anterior);
        QFETCH(QString, proximo);
        QCOMPARE(producao::ProximoRelVedididu(anterior), proximo);
    }

    // Each sheet one page with its own number and 45 rows; the numbers kept when something was
    // printed, given back when the preview closed without printing.
    void folhas_data() {
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("depois");
        QTest::newRow("três impressas") << 3 << true << QStringList{"MAA-0008", "MAA-0009", "MAA-0010"} << "MAA0010";
        QTest::newRow("três não impressas")
            << 3 << false << QStringList{"MAA-0008", "MAA-0009", "MAA-0010"} << "MAA0007";
        QTest::newRow("uma") << 1 << true << QStringList{"MAA-0008"} << "MAA0008";
    }
    void folhas() {
        QFETCH(int, quantidade);
        QFETCH(bool, imprime);
        QFETCH(QStringList, numeros);
        QFETCH(QString, depois);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        DefineContador(*b, "MAA0007");

        producao::RelOrdVedididu r(*b, {}, quantidade);
        const comum::Documento d = r.gera();
        QVERIFY2(!r.falhou(), qPrintable(r.erro()));
        QCOMPARE(d.titulo(), QStringLiteral("Relatório de Produção"));
        QCOMPARE(d.paginas(), quantidade); // no blank page after the last sheet
        QCOMPARE(Contador(*b), QString(numeros.last()).remove('-'));
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList t = d.textos(p);
            QVERIFY(t.contains(numeros.at(p)));
            QCOMPARE(t.count(Prompt), producao::LinhasPorFolha - 1);
            for (const char* fixo :
                 {"Relatório de Produção", "Número Relatório:", "Data da Produção:", " ____/_____/______",
                  "Nº Ord. Fabr.", "Nome do Produto", "Produzido", "Falta Produzir", "Encarregado Produção"})
                QVERIFY2(t.contains(QString::fromUtf8(fixo)), fixo);
            // 45 rows: the rule under each row.
            int regras = 0;
            for (const comum::Item& i : d.pagina(p).itens)
                if (i.tipo == comum::TipoItem::Linha && i.linha.dx() > 9800) ++regras;
            QCOMPARE(regras, producao::LinhasPorFolha);
            // The first row of a sheet has no prompt: every prompt lies below that row's rule.
            double primeiraRegra = 1e9, primeiroPrompt = 1e9;
            for (const comum::Item& i : d.pagina(p).itens) {
                if (i.tipo == comum::TipoItem::Linha && i.linha.dx() > 9800)
                    primeiraRegra = qMin(primeiraRegra, i.linha.y1());
                if (i.tipo == comum::TipoItem::Texto && i.texto == Prompt)
                    primeiroPrompt = qMin(primeiroPrompt, i.caixa.top());
            }
            QVERIFY(primeiroPrompt > primeiraRegra);
        }
        if (imprime) r.progressoImpressao(1);
        r.fecha();
        QCOMPARE(Contador(*b), depois);
        QCOMPARE(r.devolvido(), !imprime);
    }

    // Another PC drew a number while the preview was open: giving the block back would issue that
    // number twice, so the counter stays.
    void devolucaoSoSemOutroSorteio() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        auto outro = dados.abre();
        DefineContador(*b, "MAA0007");
        producao::RelOrdVedididu r(*b, {}, 2);
        r.gera();
        const producao::BlocoFolhas doOutro = producao::TomandoFolhas(*outro, 1);
        QCOMPARE(doOutro.Numeros, QStringList{"MAA0010"});
        r.fecha();
        QVERIFY(!r.devolvido());
        QCOMPARE(Contador(*b), QStringLiteral("MAA0010"));

        // And the other way: the later block goes back; the earlier one, no longer last, stays.
        QVERIFY(producao::DevolvendoFolhas(*outro, doOutro));
        QCOMPARE(Contador(*b), QStringLiteral("MAA0009"));
    }

    // A count out of 1 to 999 draws nothing.
    void quantidadeInvalida_data() {
        QTest::addColumn<int>("quantidade");
        QTest::newRow("zero") << 0;
        QTest::newRow("negativa") << -1;
        QTest::newRow("acima de 999") << 1000;
    }
    void quantidadeInvalida() {
        QFETCH(int, quantidade);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, producao::TomandoFolhas(*b, quantidade));
        QCOMPARE(Contador(*b), QStringLiteral("MAA0000"));
        QCOMPARE(b->nivelTransacao(), 0);
    }

    // 999 sheets cross a series: the numbers stay consecutive and distinct.
    void blocoCruzaSerie() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        DefineContador(*b, "MAZ9998");
        const producao::BlocoFolhas bloco = producao::TomandoFolhas(*b, 3);
        QCOMPARE(bloco.Inicial, QStringLiteral("MAZ9998"));
        QCOMPARE(bloco.Numeros, (QStringList{"MAZ9999", "MBA0000", "MBA0001"}));
        QCOMPARE(Contador(*b), QStringLiteral("MBA0001"));
    }

    // The printer in landscape: the question defaults to Yes; No prints landscape; either way the
    // printer's orientation is put back when the preview closes.
    void orientacao_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("papel");
        QTest::newRow("sim") << int(comum::vb::Yes) << int(comum::Orientacao::Retrato);
        QTest::newRow("não") << int(comum::vb::No) << int(comum::Orientacao::Paisagem);
    }
    void orientacao() {
        QFETCH(int, resposta);
        QFETCH(int, papel);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const comum::Orientacao antes = comum::OrientacaoDaImpressora();
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Paisagem);
        falsos.mensagens.respostas.enqueue(resposta);
        {
            producao::RelOrdVedididu r(*b, {}, 1);
            const comum::Documento d = r.gera();
            QCOMPARE(falsos.mensagens.mostradas.size(), 1);
            const comum::teste::MensagemMostrada& m = falsos.mensagens.ultima();
            QCOMPARE(m.titulo, QStringLiteral("Orientação do Papel"));
            QCOMPARE(m.estilo & 0xF00, int(comum::vb::DefaultButton1));
            QCOMPARE(int(d.orientacao()), papel);
            r.fecha();
            QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Paisagem);
        }
        comum::DefineOrientacaoDaImpressora(antes);
    }

    // The draw and the give-back, wherever the program dies: the counter is as before or as after.
    void queda_data() {
        QTest::addColumn<bool>("devolve");
        QTest::newRow("sorteio") << false;
        QTest::newRow("devolução") << true;
    }
    void queda() {
        QFETCH(bool, devolve);
        const auto r = comum::teste::VerificaQueda(
            [devolve](BancoDados& b) { DefineContador(b, devolve ? "MAA0010" : "MAA0007"); },
            [devolve](BancoDados& b) {
                if (devolve) {
                    if (!producao::DevolvendoFolhas(b, {"MAA0007", {"MAA0008", "MAA0009", "MAA0010"}}))
                        throw std::runtime_error("nada devolvido");
                } else {
                    producao::TomandoFolhas(b, 3);
                }
            },
            {"DadosEmpresa"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs drawing blocks of three, each giving every other block back: no number is kept by
    // two runs, none is lost, and the counter ends on the highest number kept.
    void doisEscritores() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            const producao::BlocoFolhas bloco = producao::TomandoFolhas(b, 3);
            bool devolvido = false;
            if (e.vez % 2 == 1) {
                try {
                    devolvido = producao::DevolvendoFolhas(b, bloco);
                } catch (const comum::ErroBanco&) {
                    // the numbers stay used, as the report leaves them
                }
            }
            QFile f(QFileInfo(b.arquivo()).absolutePath() + "/sorteio-" + e.etiqueta);
            if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("sem arquivo de sorteio");
            f.write((bloco.Numeros.join(' ') + (devolvido ? " devolvido" : "")).toUtf8());
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha = escritores.roda(
            dados.arquivoBanco(), [&dados](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                QSet<QString> guardados;
                int sorteios = 0, devolvidos = 0;
                for (const comum::teste::Execucao& e : execucoes) {
                    if (!e.ok) continue;
                    QFile f(dados.pasta() + "Dados/sorteio-" + e.etiqueta);
                    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("sem sorteio de ") + e.etiqueta;
                    QStringList partes = QString::fromUtf8(f.readAll()).split(' ');
                    ++sorteios;
                    if (partes.last() == QLatin1String("devolvido")) {
                        ++devolvidos;
                        continue;
                    }
                    for (const QString& n : partes)
                        if (guardados.contains(n))
                            return QStringLiteral("número repetido: ") + n;
                        else
                            guardados.insert(n);
                }
                if (sorteios < 4 || devolvidos == 0) return QStringLiteral("poucos sorteios: %1").arg(sorteios);
                // Kept numbers are exactly MAA0001 up to the counter.
                const QString ultimo = Contador(b);
                QSet<QString> esperados;
                for (QString n = QStringLiteral("MAA0000"); n != ultimo;) {
                    n = producao::ProximoRelVedididu(n);
                    esperados.insert(n);
                    if (esperados.size() > 100000) break;
                }
                if (esperados != guardados)
                    return QStringLiteral("contador %1 com %2 números guardados").arg(ultimo).arg(guardados.size());
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstFolhasRelatorio)
#include "tst_folhas_relatorio.moc"
