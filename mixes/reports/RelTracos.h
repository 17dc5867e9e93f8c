#pragma once
// The two banded reports of the stored mixes, numbers 1 and 2 of the program's report list: every
// variant (`rtracos`) or the variants in use (`tracouso`), grouped by mix name, one dosage block per
// variant, each block loaded and recomputed from its row as the printed sheet of that mix is.
#include "core/Trabalho.h"
#include "reports/Relatorio.h"
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace comum {
class BancoDados;
}

namespace tracos {

struct RegistroTraco;

// Texts of a block that depend on the loaded values alone (also read by the tests).
// "Resistência Característica de Cálculo xx MPa." below 11 MPa, else the strength.
QString TextoForca(int resistencia);
// The shape, measurement and use lines; empty for a code outside their lists.
QString TextoTipoAgregado(double coeficienteForma);
QString TextoMedicao(double desvioPadrao);
QString TextoTipoEstrutura(int destino);
// A quantity cell of the component table, row 0..9 (rows 0..4 by the block's mode); empty when the
// value is not a finite number, and for rows 0..4 when it is not above 0.
QString CelulaComponente(int linha, double valor, bool porVolume, const QString& unidadeAditivo = {});
// The two-digit variant of the contents ("00" in front, the last two kept: 7 "07", 123 "23").
QString VarianteDoIndice(const QVariant& variante);

class RelTracos : public comum::Relatorio {
public:
    // The load of the current row before each block; the database is the report's.
    const Trabalho& trabalho() const { return t_; }

protected:
    RelTracos(comum::BancoDados& banco, const QString& caminhoLogo, bool emUso);

    void ReportStart() override;
    void Format(comum::Secao& secao) override;
    void BeforePrint(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

    // Paper, margins and logo, and the question when the printer is landscape.
    void ConfiguraPagina();

private:
    void MontaCabecalho();
    void MontaBloco();
    void PreencheBloco();
    // Sets a text whole: see the .cpp.
    void poe(const QString& nome, const QString& texto, double direita = 0);

    struct Medida {
        double largura;
        double pontos;
    };
    comum::BancoDados& banco_;
    QString caminhoLogo_;
    bool emUso_;
    Trabalho t_;
    QHash<const comum::Controle*, Medida> medidas_; // each box as designed, before any fitting
    QHash<const comum::Controle*, QHash<QString, double>> larguras_;
};

// All mixes: "Traços de Concreto - Todos"; asks about the orientation when it is created.
class rtracos : public RelTracos {
public:
    rtracos(comum::BancoDados& banco, const QString& caminhoLogo);
};

// The mixes in use: "Traços de Concreto - Em Uso"; asks about the orientation when it starts.
class tracouso : public RelTracos {
public:
    tracouso(comum::BancoDados& banco, const QString& caminhoLogo);

protected:
    void ReportStart() override;
};

// The program's report list: 1 rtracos, 2 tracouso, nullptr for any other number.
std::function<std::unique_ptr<comum::Relatorio>(int)> RelatoriosTracos(comum::BancoDados& banco,
                                                                       const QString& caminhoLogo);

} // namespace tracos
