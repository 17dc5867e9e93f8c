// The update command on the products window: the button green with its tip after a clean run, red
// with one message naming what could not be priced, the record shown again with its new prices,
// the bar hidden afterwards, and a database refusal shown as "Erro em Rede" with nothing written.
#include "tst_atualizando.h"
#include "tst_produtela_janela.h"
#include "ui/Atualizando.h"
#include "ui/CampoNumero.h"
#include <QProgressBar>

using namespace produtos;

namespace {

// Every product priced 100.00 with a loss of 10, its stored cost with loss stale, and pending.
void Pendentes(comum::BancoDados& b) {
    b.executa("UPDATE Produtos SET PrecoCustoSemPerda = 1000000, Perda = 10, Lucro = 0, Imposto = 0, "
              "PrecoCustoComPerda = 0, Atualizado = 0");
}

QString Dica(teste::JanelaProdutos& j) {
    return j.menu().Acao(QStringLiteral("ID_Atualizar"))->toolTip();
}

} // namespace

class TstAtualizandoJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdeDepois() {
        teste::JanelaProdutos j(Pendentes);
        QVERIFY(j.carregou);
        QVERIFY(!j.janela->PrecosAtualizados);
        QCOMPARE(Dica(j), QStringLiteral("Atualizar Preços"));
        const int mensagens = j.falsos.mensagens.mostradas.size();
        Atualizando(*j.janela);
        QCOMPARE(j.falsos.mensagens.mostradas.size(), mensagens);
        QVERIFY(j.janela->PrecosAtualizados);
        QCOMPARE(Dica(j), QStringLiteral("Preços Atualizados"));
        QVERIFY(j.janela->BarraProgressao()->isHidden());
        QCOMPARE(j.janela->BarraProgressao()->maximum(), j.banco.valor("SELECT COUNT(*) FROM Produtos").toInt());
        // The product on screen shows its new prices.
        QVERIFY(j.janela->ProdutoAtual != 0);
        QCOMPARE(j.janela->TextoC(2)->ValorMoeda(), comum::Moeda::deInteiro(110));
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Produtos WHERE Atualizado = 0").toInt(), 0);
    }

    void vermelhoComFalha() {
        teste::JanelaProdutos j([](comum::BancoDados& b) {
            Pendentes(b);
            teste::Traco(b, 1, true, {});
            teste::Produto(b, "Estaca", 1.0, 0, 0, 0, true, 1, QVariant());
        });
        Atualizando(*j.janela);
        QVERIFY(!j.janela->PrecosAtualizados);
        QCOMPARE(Dica(j), QStringLiteral("Atualizar Preços"));
        QVERIFY(j.janela->BarraProgressao()->isHidden());
        const auto& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QStringLiteral("Atualizar Preços"));
        QCOMPARE(m.icone(), int(comum::vb::Exclamation));
        QCOMPARE(m.texto, QStringLiteral("Não foi possível atualizar os preços de:\rEstaca: falta o volume de "
                                         "concreto\rCorrija estes dados e atualize os preços novamente."));
        // The others were priced all the same.
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Produtos WHERE Atualizado = 0").toInt(), 1);
        QCOMPARE(j.janela->TextoC(2)->ValorMoeda(), comum::Moeda::deInteiro(110));
    }

    void recusaDoBanco() {
        teste::JanelaProdutos j(Pendentes);
        j.banco.executa("CREATE TRIGGER recusa BEFORE UPDATE ON Produtos WHEN NEW.CodigoProduto = "
                        "(SELECT MAX(CodigoProduto) FROM Produtos) BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        Atualizando(*j.janela);
        const auto& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QStringLiteral("Erro em Rede"));
        QCOMPARE(m.icone(), int(comum::vb::Information));
        QVERIFY2(m.texto.startsWith(QStringLiteral("Erro Número: ")) && m.texto.contains(QLatin1Char('\r')),
                 qPrintable(m.texto));
        QVERIFY(!j.janela->PrecosAtualizados);
        QCOMPARE(Dica(j), QStringLiteral("Atualizar Preços"));
        QVERIFY(j.janela->BarraProgressao()->isHidden());
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Produtos WHERE Atualizado <> 0").toInt(), 0);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Produtos WHERE PrecoCustoComPerda <> 0").toInt(), 0);
    }
};

QTEST_MAIN(TstAtualizandoJanela)
#include "tst_atualizando_janela.moc"
