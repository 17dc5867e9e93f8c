#pragma once
// The command bar of a main window: menu bar, toolbar bands and pop-up menus built from one
// table. Every tool is one QAction registered under its exact ID (accents included, so
// "ID_Relatórios" and "ID_Relatorios" are two tools); a tool placed in a menu, a band and a
// pop-up is the same action, so enabling or checking it by ID holds everywhere. A disabled menu
// takes its tools with it: they cannot be reached from a band, a pop-up or a shortcut either.
// A disabled pop-up only stops opening.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

class QAction;
class QActionGroup;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;

namespace comum {

struct ItemBarra {
    enum Tipo {
        Comando,   // a plain tool
        Estado,    // a two-state tool; with a grupo, one of an exclusive group
        Menu,      // a menu: onde empty puts it on the menu bar, BarraComandos::Popup makes it a pop-up
        Barra,     // a toolbar band named id
        Separador, // a line in onde
        Caixa,     // a combo box tool
    };
    // A row reads as the table of the window's Part: kind, ID, caption, where, tooltip, hover text.
    ItemBarra(Tipo tipo_, QString id_, QString legenda_ = {}, QString onde_ = {}, QString dica_ = {},
              QString status_ = {}, QString grupo_ = {}, QString icone_ = {}, QString atalho_ = {})
        : tipo(tipo_), id(std::move(id_)), legenda(std::move(legenda_)), onde(std::move(onde_)), dica(std::move(dica_)),
          status(std::move(status_)), grupo(std::move(grupo_)), icone(std::move(icone_)), atalho(std::move(atalho_)) {}

    Tipo tipo;
    QString id;
    QString legenda; // with '&' for the access key
    QString onde;    // the menu ID or band name the item sits in
    QString dica;    // tooltip of the band's button
    QString status;  // hover text for the status bar
    QString grupo;
    QString icone;  // resource or file path
    QString atalho; // QKeySequence text, such as "Ctrl+G"

    static ItemBarra separador(const QString& onde) { return {Separador, {}, {}, onde}; }
    // The windows' tables are written with UTF-8 literals.
    static ItemBarra separador(const char* onde) { return separador(QString::fromUtf8(onde)); }
    static ItemBarra barra(const char* nome) { return {Barra, QString::fromUtf8(nome), QString::fromUtf8(nome)}; }
    // A tool of an option group: pressing it releases the group's other one, a click on the pressed
    // one releases it too.
    static ItemBarra opcao(const char* id, const char* onde, const char* grupo, const char* legenda, const char* dica,
                           const char* status) {
        ItemBarra i = comando(id, onde, legenda, dica, status);
        i.tipo = Estado;
        i.grupo = QString::fromUtf8(grupo);
        return i;
    }
    static ItemBarra menu(const char* id, const char* legenda, const QString& onde = {}) {
        return {Menu, QString::fromUtf8(id), QString::fromUtf8(legenda), onde};
    }
    static ItemBarra comando(const char* id, const char* onde, const char* legenda = "", const char* dica = "",
                             const char* status = "") {
        return {Comando,
                QString::fromUtf8(id),
                QString::fromUtf8(legenda),
                QString::fromUtf8(onde),
                QString::fromUtf8(dica),
                QString::fromUtf8(status)};
    }
    // A command whose band tooltip, when the table gives none, is its caption without the access key.
    static ItemBarra ferramenta(const char* id, const char* onde, const char* legenda, const char* dica = "",
                                const char* status = "") {
        ItemBarra i = comando(id, onde, legenda, dica, status);
        if (i.dica.isEmpty()) i.dica = QString(i.legenda).remove(QLatin1Char('&'));
        return i;
    }
};

class BarraComandos : public QObject {
    Q_OBJECT
public:
    static inline const QString Popup = QStringLiteral("*popup*");

    // A tool listed again under another onde is placed there too; its texts come from the first
    // row that gives them.
    BarraComandos(QMainWindow* janela, const QList<ItemBarra>& itens);

    bool Existe(const QString& id) const { return acoes_.contains(id) || menus_.contains(id); }
    // The tool's action, or a menu's own action; nullptr for an unknown ID.
    QAction* Acao(const QString& id) const;
    QMenu* Menu(const QString& id) const { return menus_.value(id); }
    QToolBar* Barra(const QString& nome) const { return barras_.value(nome); }
    QComboBox* Caixa(const QString& id) const { return caixas_.value(id); }
    QStringList Ids() const { return ordem_; }

    void Habilita(const QString& id, bool habilitada);
    // The tool's own setting, whatever its menus' settings are.
    bool Habilitada(const QString& id) const;
    // Whether the user can use it now: it and every menu holding it (at any depth) are enabled.
    bool Disponivel(const QString& id) const;
    void Mostra(const QString& id, bool visivel);
    void DefineLegenda(const QString& id, const QString& legenda);
    QString Legenda(const QString& id) const;
    QString TextoStatus(const QString& id) const { return status_.value(id); }

    // Pressing or releasing a state tool from the program runs its command: clique() is raised
    // as for a click, even when the state does not change.
    void DefineEstado(const QString& id, bool pressionada);
    bool Estado(const QString& id) const;

    void MostraBarra(const QString& nome, bool visivel);
    bool BarraVisivel(const QString& nome) const;
    // Height in pixels of the bands docked along the top of the window, below the menu bar.
    int AlturaBarras() const;

    // Opens a pop-up menu at a screen position and returns once it has closed; a command picked
    // in it has run by then. A disabled menu does not open.
    void AbrePopup(const QString& id, const QPoint& posicaoGlobal);
    void AbrePopup(const QString& id);

Q_SIGNALS:
    void clique(const QString& id);
    // The pointer rests on a tool (status is its hover text, possibly empty) or left the tools.
    void entrou(const QString& id, const QString& status);
    void saiu(const QString& id);
    void caixaEscolhida(const QString& id, const QString& texto);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void cria(const ItemBarra& item);
    void coloca(const ItemBarra& item);
    QAction* acaoOuAviso(const QString& id) const;
    bool disponivel(const QString& id, int profundidade) const;
    void atualizaHabilitadas();
    void sobre(const QString& id);
    void sai();

    QMainWindow* janela_;
    QHash<QString, QAction*> acoes_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> barras_;
    QHash<QString, QComboBox*> caixas_;
    QHash<QString, QActionGroup*> grupos_;
    QHash<QString, QString> status_;
    QSet<QString> comDica_;
    QSet<QString> desabilitadas_;             // IDs the program disabled
    QHash<QString, QSet<QString>> contidoEm_; // ID -> the menus it sits in, pop-ups left out
    QSet<QString> popups_;
    QStringList ordem_;
    QString sobre_; // the tool under the pointer
};

} // namespace comum
