#pragma once
// The search filter dialog of the suite: five criterion rows (field, operator, value) linked by
// "e o" / "ou", "&Mais" and "Me&nos" to show and hide rows, and OK, Cancelar and Aj&uda. Each
// program gives its own fields, searched rows and caption; the result is the found count and the
// connection's marks (see core/Procura.h). OK with a filled row whose operator was
// not picked, or with a date or an amount it cannot read, says which row ("Critério inválido") and
// keeps the dialog open.
//
//   comum::ProcurarFiltro filtro(this);      // kept for the run: it remembers its rows
//   int achados = filtro.Abre(banco, def, "Clientes");
//   // -1 cancelled, 0 nothing marked, else the rows marked
#include "core/Procura.h"
#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace comum {

class BancoDados;
class CampoData;

class ProcurarFiltro : public QDialog {
    Q_OBJECT
public:
    static constexpr int Linhas = 5;

    explicit ProcurarFiltro(QWidget* pai = nullptr);

    // Caption, help text, help topic and layout of the definition (caption by default
    // "Critérios do Filtro de Procura - " + nome); clears the marks and rebuilds Procura, shows
    // the dialog modally and returns the found count.
    int Abre(BancoDados& banco, const DefinicaoProcura& def, const QString& nome);
    int Achados() const { return achados_; }

    // The criteria of the shown rows, as OK reads them.
    QList<CriterioProcura> Criterios() const;
    int LinhasVisiveis() const { return visiveis_; }

    // The controls, by the names of the rows (for the windows' tests).
    QLabel* Chave(int i) const { return linhas_[i].chave; }
    QComboBox* Campo(int i) const { return linhas_[i].campo; }
    QComboBox* Criterio(int i) const { return linhas_[i].criterio; }
    // The row's value; a date field's is typed in the row's date box, which writes it here.
    QLineEdit* Conteudo(int i) const { return linhas_[i].conteudo; }
    CampoData* ConteudoData(int i) const { return linhas_[i].data; }
    // The value box the row shows: the date box for a date field, else Conteudo.
    QWidget* CaixaConteudo(int i) const;
    // 0 "&Mais", 1 "Me&nos".
    QPushButton* BotaoMais(int i) const { return mais_[i]; }
    // 0 "Aj&uda", 1 "Cancelar", 2 "OK".
    QPushButton* BotaoProcura(int i) const { return procura_[i]; }

public Q_SLOTS:
    void reject() override; // Esc is taken as "Cancelar"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Linha {
        QLabel* chave = nullptr;
        QComboBox* campo = nullptr;
        QLabel* texto = nullptr;
        QComboBox* criterio = nullptr;
        QLineEdit* conteudo = nullptr;
        CampoData* data = nullptr;
        bool visivel = false;
    };
    void mostraLinha(int i, bool visivel);
    void mostraConteudo(int i);
    bool campoDeData(int i) const;
    void Mais();
    void Menos();
    void aplicaLayout(const LayoutProcura& layout);
    void posicionaBotoes();
    void clicaOK();
    void clicaCancelar();
    void defineCampos(const DefinicaoProcura& def);
    void ordenaTab(bool camposPorUltimo);

    QGroupBox* quadro_ = nullptr;
    QLabel* selecao_ = nullptr;
    QVBoxLayout* caixaSelecao_ = nullptr;
    QLabel* titulos_[3] = {};
    Linha linhas_[Linhas];
    QPushButton* mais_[2] = {};
    QPushButton* procura_[3] = {};
    int visiveis_ = 1;
    int achados_ = -1;
    int contextoAjuda_ = 25000;
    int ultimoBotao_ = -1;
    bool aberto_ = false;        // shown once: the remembered button is set then
    bool linhasMudaram_ = false; // rows added or removed since the dialog was made
    bool enterSoMove_ = false;   // Enter on a button moves on instead of pressing it
    LayoutProcura layout_;
    BancoDados* banco_ = nullptr;
    DefinicaoProcura def_;
};

// Tells how many records a search found; true when there is something to browse.
bool AvisaEncontrados(int achados);

} // namespace comum
