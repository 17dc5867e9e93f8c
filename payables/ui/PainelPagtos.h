#pragma once
// The instalments of the document (lower part of the first tab): the list Lista, its entry fields
// and the three line buttons, over the common payment-line editor.
#include "core/Documento.h"
#include <QWidget>
#include <array>
#include <memory>

class QPushButton;

namespace comum {
class CaixaEntrada;
class CampoData;
class CampoNumero;
class CamposPagamento;
class EditorLinhas;
class FormBank;
class ListaLinhas;
} // namespace comum

namespace pagar {

struct Tela;

class PainelPagtos : public QWidget {
    Q_OBJECT
public:
    PainelPagtos(Tela& tela, QWidget* pai = nullptr);
    ~PainelPagtos() override;

    // The instalments of tela.doc into the list, sorted; the row selected before is shown again when
    // it still exists, else the first; the fields cleared when there is none.
    void Mostra();
    void Limpa();                 // LimpaPagto and the list emptied
    void Habilita(bool editando); // the document's mode: line buttons usable or not
    bool LinhaAberta() const;     // a line is being entered or altered ("Gravar Lancto")
    int PodeGravarLancto() const; // the document save's test of the open line
    void FechaLinha();            // VerificaSequelas: the open line saved or dropped as the save asks
    // The bank-account list, filled at the window's load and added to by the bank dialog.
    void DefineContas(const QStringList& descricoes);

    // The focus on the field a code of PodeGravarLancto names (0 due date, 1 payment date, 2 value,
    // 3 cheque, 4 bank).
    void FocaCampo(int codigo);
    // The click on BotaoLista(indice), by its caption.
    void Clique(int indice);
    // Row `linha` into the entry fields, and selected.
    void MostrarPagto(int linha);
    void LimpaPagto();
    // The row last chosen in the list (PagtoAtual).
    int PagtoAtual() const { return PagtoAtual_; }
    // The row chosen last is forgotten: the next document shown starts on its first row.
    void EsqueceLinha() { PagtoAtual_ = 0; }

    comum::CampoData* TextoData(int indice) const { return TextoData_[indice]; } // TextoV(0), TextoV(1)
    comum::CaixaEntrada* TextoV(int indice) const;
    comum::CaixaEntrada* ComboBanco() const { return ComboBanco_; }
    comum::CampoNumero* VrPagto() const { return VrPagto_; }
    QPushButton* BotaoLista(int indice) const { return BotaoLista_[indice]; }
    comum::ListaLinhas* Lista() const { return Lista_; }
    comum::EditorLinhas& editor() const { return *editor_; }
    comum::CamposPagamento& campos() const { return *campos_; }
    // The new-bank-account dialog, made on first use and kept; null before.
    comum::FormBank* DialogoBanco() const { return dialogoBanco_.get(); }

private:
    void montaTela();
    void ligaEditor();
    void habilitaCampos(bool aberta);
    void ExtraiPagto(int linha);
    void carrega(int linha);
    int verifica();
    QString grava(int indice);
    void escreveu(int linha);
    void ReordenarLista();
    void propoeChequeDaConta();
    void contaMudou();
    QString abreDialogoBanco(const QString& texto);

    Tela& tela_;
    std::array<comum::CampoData*, 2> TextoData_{};
    std::array<comum::CaixaEntrada*, 2> TextoTexto_{}; // TextoV(2), TextoV(3)
    comum::CaixaEntrada* ComboBanco_ = nullptr;
    comum::CampoNumero* VrPagto_ = nullptr;
    std::array<QPushButton*, 3> BotaoLista_{};
    comum::ListaLinhas* Lista_ = nullptr;
    comum::EditorLinhas* editor_ = nullptr;
    comum::CamposPagamento* campos_ = nullptr;
    std::unique_ptr<comum::FormBank> dialogoBanco_;
    LinhaPagto PagtoExtraido_; // the row last read into the fields, or the last one loaded
    int PagtoAtual_ = 0;
};

} // namespace pagar
