#pragma once
// What the print preview windows with their own command panel share: the panel's buttons (hover
// sound, click), the zoom lens and its steps, the viewer with its own bar hidden, the viewer filling
// the window below the panel, printing through the print dialog, and the window taking every key.
// Each window keeps its captions, button places and rules where they differ.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <functional>

class QEvent;
class QObject;
class QPushButton;
class QWidget;

namespace comum {

class CaixaEntrada;
class VisorRelatorio;

// One button of the panel: its place in twips, tool tip and icon (a theme name, else the style's).
struct BotaoPainel {
    QRect twips;
    const char* dica;
    const char* tema;
    QStyle::StandardPixmap figura;
};

// The buttons "Botao0", "Botao1"... on `painel`, in order; `janela` watches them (its event filter
// hears the pointer enter) and `clique` hears the index clicked. An invalid `icone` leaves the
// style's icon size.
QList<QPushButton*> CriaBotoesPainel(QWidget* painel, QWidget* janela, const QList<BotaoPainel>& botoes,
                                     const std::function<void(int)>& clique, QSize icone = {});

// The lens "Lente" at `twips`: a pick-only list of the zoom steps, then "Pág.Larg." and "Pág.Toda",
// and "Vár.Pág." when the viewer may show several pages. `escolha` hears the entry picked.
CaixaEntrada* CriaLentePainel(QWidget* painel, const QRect& twips, bool variasPaginas,
                              const std::function<void(const QString&)>& escolha);

// The zoom menu of the print-preview controls of the suite's sheets and panel windows.
inline const QString MenuZoomFolha = QStringLiteral("&Página Inteira|&Largura Pág.|&Duas Páginas|&Miniatura");

// The viewer as the panel windows show it: its zoom menu, no index, its own bar hidden; a zoom
// it makes by its list (and by its zoom buttons when `botoesZoom`) reaches `zoomMudou`.
void PreparaVisorPainel(VisorRelatorio* visor, QWidget* janela, bool botoesZoom,
                        const std::function<void()>& zoomMudou);

// The zoom steps of the panel buttons: by 10 up to 100 %, by 50 above.
int ZoomMenor(int zoom);
int ZoomMaior(int zoom);

// The lens entry chosen: the viewer zoomed and `zoomAtual` set as the windows count it ("Pág.Larg."
// 70, "Pág.Toda" 30). With `variasPaginas` every step shows one page and "Vár.Pág." several.
void AplicaLente(VisorRelatorio* visor, const QString& texto, int& zoomAtual, bool variasPaginas);

// The zoom shown in the lens and kept in `zoomAtual`.
void MostraZoomLente(CaixaEntrada* lente, int zoom, int& zoomAtual);

// The pointer entered button `indice`: the hover sound when it is another than the last one.
void PassouBotao(int indice, int& ultimoBotao);

// The viewer's document printed on the printer the print dialog picks, with its own page layout;
// `faixa` offers the whole page range. False only when printing failed (nothing to print or a
// cancelled dialog are no failure).
bool ImprimeVisor(VisorRelatorio* visor, bool faixa);

// The window's application-wide event filter: the pointer entering one of `botoes` reaches `passou`;
// every key typed in `janela` is taken, Esc calling `esc`. True when the event was taken.
bool FiltraPainel(QWidget* janela, const QList<QPushButton*>& botoes, QObject* objeto, QEvent* evento,
                  const std::function<void(int)>& passou, const std::function<void()>& esc);

// The panel across the top, `alturaPainel` twips high, and the viewer filling the window below it,
// 60 twips in; a window too small for the viewer leaves it where it was.
void PosicionaPainel(QWidget* janela, QWidget* painel, QWidget* visor, int alturaPainel);

} // namespace comum
