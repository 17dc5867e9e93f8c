#pragma once
// The blank, numbered production-report sheets: one number per sheet, 45 rows to fill in by hand.
// The numbers are drawn when the report starts and given back when it closes with nothing printed.
#include "MolduraProducao.h"
#include "core/FolhasRelatorio.h"

namespace comum {
class BancoDados;
}

namespace producao {

class RelOrdVedididu : public MolduraProducao {
public:
    // QdeFolhas: the sheet count the user confirmed (1 to 999).
    RelOrdVedididu(comum::BancoDados& banco, const QString& caminhoLogo, int QdeFolhas);

    // The numbers this run drew; empty before the report started or when the draw failed.
    const BlocoFolhas& bloco() const { return bloco_; }
    bool impresso() const { return impresso_; }
    // True once the numbers went back to the counter at the close.
    bool devolvido() const { return devolvido_; }

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void PrintProgress(int pagina) override;
    void Terminate() override;

private:
    comum::BancoDados& banco_;
    int folhas_;
    BlocoFolhas bloco_;
    int linha_ = -1; // rows delivered so far, over all sheets, less one
    bool impresso_ = false;
    bool devolvido_ = false;
};

} // namespace producao
