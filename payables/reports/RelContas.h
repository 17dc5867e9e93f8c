#pragma once
// The four single-kind period reports over Consulta: RelPagas (paid payables), RelPagar (open
// payables), RelRecebidas (received receivables), RelReceber (open receivables). One design; the
// kind gives the title, headings, date column, document table and amount column.
#include "RelPeriodo.h"

namespace pagar {

enum class TipoRelContas { Pagas, Pagar, Recebidas, Receber };

class RelContas : public RelPeriodo {
public:
    RelContas(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& de, const QDate& ate,
              TipoRelContas tipo);

    TipoRelContas tipo() const { return tipo_; }
    comum::Moeda Total() const { return total_; }

protected:
    void ReportStart() override;
    void PreparaLinha(const LinhaConsulta& linha) override;
    void PreparaRodape(const comum::Moeda& creditoImpresso, const comum::Moeda& debitoImpresso) override;

private:
    bool credito() const; // the report's rows are receivables
    TipoRelContas tipo_;
    comum::Moeda total_;
};

class RelPagas : public RelContas {
public:
    RelPagas(comum::BancoDados& b, const QString& logo, const QDate& de, const QDate& ate)
        : RelContas(b, logo, de, ate, TipoRelContas::Pagas) {}
};
class RelPagar : public RelContas {
public:
    RelPagar(comum::BancoDados& b, const QString& logo, const QDate& de, const QDate& ate)
        : RelContas(b, logo, de, ate, TipoRelContas::Pagar) {}
};
class RelRecebidas : public RelContas {
public:
    RelRecebidas(comum::BancoDados& b, const QString& logo, const QDate& de, const QDate& ate)
        : RelContas(b, logo, de, ate, TipoRelContas::Recebidas) {}
};
class RelReceber : public RelContas {
public:
    RelReceber(comum::BancoDados& b, const QString& logo, const QDate& de, const QDate& ate)
        : RelContas(b, logo, de, ate, TipoRelContas::Receber) {}
};

} // namespace pagar
