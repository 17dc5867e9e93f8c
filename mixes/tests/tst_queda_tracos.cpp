// The crash harness over every command of the mix editor that writes: a new variant taking the
// in-use flag, an edit that renames the mix and hands its flag over, and a deletion with the
// hand-over. Wherever the program dies, Deviro is as before or as after.
#include "core/BancoDados.h"
#include "core/ExcluindoTraco.h"
#include "core/GravandoTraco.h"
#include "core/ImpressaoDocumento.h"
#include "testing/Falsos.h"
#include "testing/Queda.h"
#include <QtTest>

using comum::BancoDados;
using namespace tracos;

namespace {

// "Mix" variants 0 (in use, row 1) and 1 (row 2), number 1, used by a product; "Outro" variant 0.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Deviro (Codigo, NomeTraco, TracoVariante, CodigoTraco, Plantao) VALUES "
              "(1, 'Mix', 0, 1, -1), (2, 'Mix', 1, 1, 0), (3, 'Outro', 0, 3, -1)");
    b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, CodigoTraco) VALUES (1, 'Bloco', 1)");
}

void Verifica(const std::function<void(BancoDados&)>& comando) {
    const auto r = comum::teste::VerificaQueda(Fixture, comando, {"Deviro"});
    QVERIFY2(r.ok, qPrintable(r.texto));
}

} // namespace

class TstQuedaTracos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void novaVariante() {
        Verifica([](BancoDados& b) {
            comum::teste::InstalaFalsos falsos;
            TracoTela t;
            t.nome = "mix";
            t.emUso = true;
            t.fator = "100";
            if (GravaTraco(b, t).situacao != SituacaoTraco::Gravado) throw std::runtime_error("recusado");
        });
    }
    void novoNome() {
        Verifica([](BancoDados& b) {
            TracoTela t;
            t.nome = "Novo";
            if (GravaTraco(b, t).situacao != SituacaoTraco::Gravado) throw std::runtime_error("recusado");
        });
    }
    void edicaoComRenomeETroca() {
        Verifica([](BancoDados& b) {
            TracoTela t;
            t.novo = false;
            t.codigo = 1;
            t.nome = "Renomeado";
            t.nomeAnterior = "Mix";
            t.eraPlantao = true;
            t.emUso = false;
            t.impressao = comum::ImpressaoDocumento(b, FormaTraco(), 1);
            if (GravaTraco(b, t).situacao != SituacaoTraco::Gravado) throw std::runtime_error("recusado");
        });
    }
    void trocaDaVariante() {
        Verifica([](BancoDados& b) {
            if (!TrocandoPlantaoDaVariante(b, "Mix", 0).trocou) throw std::runtime_error("recusado");
        });
    }
    void exclusaoComTroca() {
        Verifica([](BancoDados& b) {
            if (ExcluiTraco(b, 1).situacao != SituacaoExclusao::Excluido) throw std::runtime_error("recusado");
        });
    }
};

QTEST_GUILESS_MAIN(TstQuedaTracos)
#include "tst_queda_tracos.moc"
