#pragma once
// The chart tree with the three-state marks of a report definition: one item per node of an
// ArvoreRelatorio, each drawn with its mark's picture ("Nenhum", "Alguns", "Todos", 14 x 14).
// The main window shows it read-only; the report-definition editor lets the user toggle a node's
// mark by a click on its picture or the space bar.
#include "core/DefinicoesRelatorio.h"
#include <QIcon>
#include <QTreeWidget>
#include <vector>

namespace contas {

// The picture of a mark: an empty white box, a light grey box with a grey tick, a white box with a
// black tick.
QIcon FiguraMarca(Marca marca);

// The hourglass for the life of a fill.
struct Ampulheta {
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// Reports each chart row the tree had to leave out (its parent names no row) through MostraErro
// with the routine "Colocando dados no TreeView", one report per row.
void MostraSemPai(const ArvoreRelatorio& arvore);

class ArvoreContas : public QTreeWidget {
    Q_OBJECT
public:
    explicit ArvoreContas(QWidget* parent = nullptr);

    // Shows the nodes of arvore (kept as the widget's model); the root expanded.
    void Mostra(ArvoreRelatorio arvore);
    const ArvoreRelatorio& Modelo() const { return modelo_; }
    ArvoreRelatorio& Modelo() { return modelo_; }
    // Marks can be toggled by the user (the editor); read-only by default.
    void DefineMarcavel(bool marcavel);
    bool Marcavel() const { return marcavel_; }

    // The item of a node and the node of an item (-1 for none).
    QTreeWidgetItem* Item(int no) const;
    int NoDe(const QTreeWidgetItem* item) const;
    // The key of the picture an item shows: "Nenhum", "Alguns" or "Todos".
    static QString ChaveDe(const QTreeWidgetItem* item);
    // Where a node's picture is drawn, in the viewport's coordinates (empty when not shown).
    QRect AreaFigura(const QTreeWidgetItem* item) const;

    // Expands every node marked other than "Nenhum", in the order the nodes were added.
    void ExpandeMarcados();
    // Brings the last node added into view, its ancestors expanded.
    void MostraUltimo();
    // Toggles a node by the marking rule and redraws the items whose mark changed.
    void Alterna(int no);

Q_SIGNALS:
    void marcaAlternada(int no); // a node's mark toggled by the user, after the rule ran

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyboardSearch(const QString& busca) override;

private:
    bool naFigura(const QPoint& ponto, QTreeWidgetItem** item) const;
    void desenha(int no);

    ArvoreRelatorio modelo_;
    std::vector<QTreeWidgetItem*> itens_; // by node
    bool marcavel_ = false;
};

} // namespace contas
