#pragma once
// Entry box with an optional drop-down list: plain text, a pick list, or a date with a calendar.
// List positions count from 1 and 0 means none, as the windows' rules expect.
#include "core/BancoDados.h"
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class QListWidget;
class QCalendarWidget;
class QKeyEvent;

namespace comum {

// Key-press hook with KeyAscii codes: the character's code, 13 for Enter, 8 for Backspace,
// 27 for Esc. The handler may replace the code (a '.' becoming a ',') or set it to 0 to swallow
// the key. Installed on the editing widget of every entry control of the kit.
class GanchoTecla : public QObject {
    Q_OBJECT
public:
    using Tratador = std::function<void(int& codigo)>;
    GanchoTecla(QWidget* alvo, Tratador tratador);
    // The code a key event carries, 0 when it has none (arrows, function keys).
    static int CodigoDe(const QKeyEvent* e);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    Tratador tratador_;
    bool reenviando_ = false;
};

class CaixaEntrada : public QWidget {
    Q_OBJECT
public:
    enum Estilo { Simples = 1, Lista = 2, Data = 4 };

    explicit CaixaEntrada(QWidget* parent = nullptr);

    // The value as the program reads it; a date field gives a date typed in another form written
    // out in full.
    virtual QString Texto() const;
    // Every write raises mudou(), as typing does.
    void DefineTexto(const QString& texto);
    // The text as a pt-BR number (0 when it is not one) and whether it is one.
    double Valor() const;
    bool EhNumero() const;
    // The text as a date ("dd-mm-yyyy"); invalid when it is not one.
    QDate ValorData() const;

    // The drop-down list.
    int Quantidade() const;
    // A sorted list puts the entry after the ones equal to it, so equal entries keep their order.
    void Adiciona(const QString& texto, qint64 dado = 0);
    // Many entries at once, as if each were added in turn; `dados` pairs with `textos` (0 where
    // missing). One insertion for the whole batch: the way to fill lists of thousands.
    void Preenche(const QStringList& textos, const QList<qint64>& dados = {});
    void Remove(int posicao);
    void Limpa(); // the list only; the text stays
    QString Item(int posicao) const;
    qint64 Dado(int posicao) const;
    // Exact whole-text search: the first position holding the text, 0 when absent.
    int Procura(const QString& texto) const;
    int Selecionado() const { return selecionado_; }
    // Selecting an entry puts its text in the box; 0 selects none and keeps the text.
    void DefineSelecionado(int posicao);
    qint64 DadoSelecionado() const;
    void DefineOrdenada(bool ordenada);
    bool Ordenada() const { return ordenada_; }
    // A list read from its table each time it opens and each time the box takes the focus, so it
    // holds the rows another program or PC added since (the reader empties and fills the list). The
    // entry selected keeps its place when it is still there; the text is never changed. With the
    // database the list is read from, a read is skipped while nothing was written to it since the
    // last one (BancoDados::versao), so a list of thousands costs nothing when it opens unchanged.
    void DefineLeitura(std::function<void()> leitura, std::function<BancoDados&()> banco = {});
    void LeLista();
    // The next LeLista reads whatever the database says: for a list that follows another box.
    void EsqueceLeitura() { lida_.reset(); }
    // How many times the reader ran.
    int Leituras() const { return leituras_; }
    bool TemLeitura() const { return bool(leitura_); }
    // Typing a name that begins an entry puts the rest of the entry after it, selected, so the next
    // key goes on typing and Tab takes the whole entry (Backspace drops the completion).
    void DefineCompleta(bool completa) { completa_ = completa; }
    bool Completa() const { return completa_; }

    void DefineEstilo(Estilo estilo);
    Estilo estilo() const { return estilo_; }
    // Locked: shown but neither typed into nor picked from.
    void DefineTravada(bool travada);
    bool Travada() const { return travada_; }
    // Off: the text can only be picked from the list; keys typed select the first entry starting
    // with them, as in a list box (a pause longer than the keyboard input interval starts over; one
    // letter typed again goes to the next entry with it; an entry's dashes and other punctuation
    // may be left out: "FAF2001" finds "FAF-2001"). The open list takes the same keys, and Tab
    // there keeps the entry it shows.
    void DefinePermiteDigitar(bool permite);
    bool PermiteDigitar() const { return permiteDigitar_; }
    // Limits typing only; a longer text written by the program is kept whole.
    void DefineMaximo(int caracteres);
    int Maximo() const { return maximo_; }
    // Rows the open list shows before it scrolls (10 unless set).
    void DefineLinhasVisiveis(int linhas) { linhasVisiveis_ = qMax(1, linhas); }
    int LinhasVisiveis() const { return linhasVisiveis_; }

    void SelecionaTudo();
    void AbreLista();
    void FechaLista();
    bool ListaAberta() const;

    QLineEdit* editor() const { return editor_; }

Q_SIGNALS:
    void mudou(const QString& texto);
    void escolheu(int posicao); // an entry picked by the user
    void teclaPressionada(int& codigo);
    void abrindoLista(); // the drop-down part is about to open
    void ganhouFoco();
    void perdeuFoco();
    void apertouMouse(Qt::MouseButton botao);
    void soltouMouse(Qt::MouseButton botao);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void aoMudarTexto(const QString& texto);
    void aoEditar(const QString& texto);
    bool completa(const QString& texto);
    void escolhe(int posicao);
    void atualizaEstado();
    void posicionaPopup(QWidget* popup);
    bool teclaDaLista(QKeyEvent* e);
    bool procuraDigitada(const QString& texto);
    bool teclaNaListaAberta(QKeyEvent* e);
    void remonta(QStringList textos, QList<qint64> dados, int selecionado, int atual);

    QLineEdit* editor_;
    QToolButton* botao_;
    QListWidget* lista_;
    QCalendarWidget* calendario_ = nullptr;
    Estilo estilo_ = Simples;
    int selecionado_ = 0;
    int maximo_ = 0;
    int linhasVisiveis_ = 10;
    bool ordenada_ = false;
    bool travada_ = false;
    bool permiteDigitar_ = true;
    bool completa_ = false;
    // The text before the last change and after it, to tell a key that typed on from one that deleted.
    QString textoAntes_, textoAtual_;
    bool completaNaMudanca_ = false; // a key was typed: its change may complete
    std::function<void()> leitura_;
    std::function<BancoDados&()> bancoLeitura_;
    std::optional<VersaoBanco> lida_; // the file as the last read found it
    int leituras_ = 0;
    QString digitado_;          // the keys typed for the search so far
    bool andouNaLista_ = false; // an entry of the open list walked to with the keys
    QElapsedTimer ultimaTecla_;
};

} // namespace comum
