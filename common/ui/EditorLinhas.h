#pragma once
// The editor of a record's lines (items, payment lines): a grid of tab-separated rows whose last
// cell is the line's index, and three buttons whose captions are the state. At rest they read
// "Novo ..." / "Alterar ..." / "Excluir ..."; while a line is open "Gravar ..." / "Cancelar" with the
// third hidden and the grid locked, so the row being altered stays the selected one. Every click
// acts on the caption the button shows, so a window (or its save) can press them as the user does.
//
// The editor moves rows and keeps the state; what a line holds is the window's, through Acoes.
#include "core/LancamentoPagamento.h"
#include <QObject>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace comum {

class CaixaEntrada;
class CampoNumero;
class ListaLinhas;

struct LegendasEditor {
    QString novo, alterar, excluir, gravar, cancelar;
    QString dicaNovo, dicaAlterar, dicaExcluir;
};
// "Novo Item" / "Alterar Item" / "Excluir Item" ↔ "Gravar Item" / "Cancelar".
LegendasEditor LegendasItem();
// "Novo Lancto" / "Alterar Lancto" / "Excluir Lancto" ↔ "Gravar Lancto" / "Cancelar".
LegendasEditor LegendasLancto();

class EditorLinhas : public QObject {
    Q_OBJECT
public:
    // What the verification of an open line decides.
    enum Verificacao { Grava, FicaAberta, Cancela };

    struct Acoes {
        std::function<void(bool aberta)> habilita; // the entry fields enabled or not (captions are the editor's)
        std::function<void()> limpa;               // the entry fields emptied
        // A row shown in the entry fields and selected; Cancelar and a removal pass 0 when no row was
        // selected before, which the window may read as its first selected row.
        std::function<void(int linha)> mostra;
        std::function<void()> preparaNovo;      // after limpa on a new line: presets of the fields
        std::function<void(int linha)> carrega; // a row put into the entry fields to be altered
        std::function<void()> foco;             // focus on the first entry field (grid already locked)
        // Checks of the open line; their messages and focus are the window's.
        std::function<Verificacao()> verifica;
        // Writes the fields into element indice (new: the next index; altered: the row's index) and
        // returns the row text, index last. linha is the altered row, -1 for a new line.
        std::function<QString(int indice, int linha)> grava;
        std::function<void(int linha)> escreveu; // after the row is in the grid, before sorting (icons)
        std::function<int()> proximoIndice;
        std::function<bool(int linha)> podeExcluir; // checks before the removal question
        // The name the removal question gives the row; column 0 when not set.
        std::function<QString(int linha)> nomeExclusao;
        std::function<void(int indice)> remove;     // element kept with its amount 0
        std::function<void()> totaliza;
        std::function<void()> reordena;
        std::function<void()> cancelou; // after Cancelar has shown a row or emptied the fields
        std::function<void()> esvaziou; // the last row removed, after limpa
        std::function<bool()> editando; // the record is entered or altered (double click opens a row)
    };

    EditorLinhas(ListaLinhas* lista, QPushButton* botao0, QPushButton* botao1, QPushButton* botao2,
                 const LegendasEditor& legendas, Acoes acoes, QObject* parent = nullptr);

    // The click on button 0..2, by its current caption.
    void Clique(int indice);
    // Opens or closes the editor: captions, the third button, the entry fields.
    void Habilita(bool aberta);

    bool Aberta() const;                // button 0 reads the save caption
    bool Novo() const { return novo_; } // NovoItem / NovoLancto
    void DefineNovo(bool novo) { novo_ = novo; }
    // The row selected when the line was opened; -1 when none.
    int LinhaSelecionada() const { return linhaSelecionada_; }
    // Cancels an open line as the Cancelar button does; nothing when none is open.
    void CancelaAberta();
    // The grid's rows, in its order.
    QStringList Linhas() const;
    // The first selected row scanned from row 0; -1 when none.
    int PrimeiraSelecionada() const;
    const LegendasEditor& Legendas() const { return legendas_; }

Q_SIGNALS:
    // A row chosen by the user (LinhaProd, LinhaPagto), before it is shown.
    void linhaEscolhida(int linha);

private:
    void novaLinha();
    void alteraLinha();
    void gravaLinha();
    void cancelaLinha();
    void excluiLinha();
    void escolheu(int linha);
    void duploClique();
    QString legenda(int indice) const;

    ListaLinhas* lista_;
    QPushButton* botoes_[3];
    LegendasEditor legendas_;
    Acoes acoes_;
    bool novo_ = false;
    int linhaSelecionada_ = -1;
};

// The payment-line entry fields of a grid edited by an EditorLinhas.
class CamposPagamento : public QObject {
    Q_OBJECT
public:
    struct Campos {
        CaixaEntrada* vencimento = nullptr;
        CaixaEntrada* pagamento = nullptr;
        CaixaEntrada* duplicata = nullptr;
        CaixaEntrada* banco = nullptr;
        CaixaEntrada* cheque = nullptr;
        CampoNumero* valor = nullptr;
    };
    struct Fontes {
        std::function<QString()> dataDocumento;
        std::function<Moeda()> valorDocumento;
        std::function<QString()> vencimentoDoBuffer; // the due date held in the line buffer
        // The new-bank-account dialog, given the typed text; returns the saved account's
        // description (already in the bank list) or "" when cancelled.
        std::function<QString(const QString& banco)> abreDialogoBanco;
    };

    CamposPagamento(const Campos& campos, EditorLinhas* editor, Fontes fontes, ColunasLancamento colunas = {},
                    QObject* parent = nullptr);

    CamposLancamento Textos() const;
    // PodeGravarPagto over the fields.
    int PodeGravarPagto() const;
    // The proposals for a new line, into the fields (due date always, the rest only into blanks).
    void Propoe();
    // The warning when the value field is entered with 0 or less.
    void AvisoValor();
    // The payment-date drop-down about to open.
    void PresetPagamento();
    // The bank field left: a text not in its list opens the bank dialog.
    void VerificaBanco();
    MemoriaLancamento& Memoria() { return memoria_; }

protected:
    // Notes why the due date, bank and value fields gain or lose the focus.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The last focus change of those fields was a move within the window, not the window itself
    // losing or regaining the focus (another program, a message box, a pop-up or a menu).
    bool movimento_ = true;
    Campos campos_;
    EditorLinhas* editor_;
    Fontes fontes_;
    ColunasLancamento colunas_;
    MemoriaLancamento memoria_;
};

} // namespace comum
