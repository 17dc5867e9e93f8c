#pragma once
// The people list: one block of seven lines per person of a kind, all of them or only the marked
// ones, under a header with the company logo, the title and the print date.
#include "reports/OrientacaoPapel.h"
#include "reports/Relatorio.h"
#include <memory>

namespace comum {
class BancoDados;
}

namespace pessoas {

class RelClientes : public comum::Relatorio {
public:
    RelClientes(comum::BancoDados& banco, int tipo, bool marcados, const QString& caminhoLogo);

    // "Relação de Clientes" ... with " Marcados" for the marked-only list.
    static QString Titulo(int tipo, bool marcados);

protected:
    void Initialize() override;
    void ReportStart() override;
    void Format(comum::Secao& secao) override;
    void BeforePrint(comum::Secao& secao) override;
    void QueryClose() override;

private:
    comum::BancoDados& banco_;
    int tipo_;
    bool marcados_;
    QString caminhoLogo_;
    std::unique_ptr<comum::GuardaOrientacao> orientacao_;
};

} // namespace pessoas
