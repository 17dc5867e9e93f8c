#pragma once
// The parts of a main window's command bar every program has: the module menu, the help menu and
// the rows of bands and pop-ups. Each program keeps its own texts where they differ and passes
// them here; the IDs, the shared captions and the hover texts live in one place.
//
//   t << comum::ItensModulos("ID_Módulos", comum::Dica::Encerra)
//     << comum::ItensAjuda({.dicas = comum::Dica::Legenda, .linhaAposTopicos = false})
//     << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
#include "BarraComandos.h"
#include <QList>
#include <array>
#include <initializer_list>
#include <utility>

namespace comum {

// How a standard menu's band tooltips read.
enum class Dica {
    Nenhuma, // none
    Encerra, // module menu only: "Encerra este módulo e inicia o ..." (the cash book and the
             // warehouse have none)
    Legenda, // the caption without its access key
    Status,  // the hover text
};

// The module menu's ten tools under the menu onde, in the menu's own order (1, 2, 4, 5, 6, 7, 8, 3,
// 9, 10). A click reaches the window's dispatcher as "ID_ModuloN": JanelaPrincipal::ComandoModulo.
QList<ItemBarra> ItensModulos(const char* onde, Dica dicas);

// A help menu: "ID_AjudadoPrograma", "ID_ConteúdoeÍndice", "ID_Oqueéisto?", the new-version tool,
// the comment tool and "ID_SobreoPrograma", with the suite's hover texts. The defaults are the
// texts most programs have.
struct MenuAjuda {
    const char* onde = "ID_Ajuda";
    Dica dicas = Dica::Nenhuma;
    // Tooltips of the six tools in menu order; a given one wins over dicas.
    std::array<const char*, 6> proprias{"", "", "", "", "", ""};
    bool linhaAposTopicos = true; // a line between the topics and the contents
    bool linhaAntesSobre = true;
    const char* versao = "Checar nova &versão ...";
    const char* comentario = "&Enviar um cometário ...";
    const char* sobre = "&Sobre o Programa";
    const char* idVersao = "ID_Checarnova";
    const char* idComentario = "ID_EnviarMail";
};
QList<ItemBarra> ItensAjuda(const MenuAjuda& menu = {});

// A main window's frame of commands: its menus on the bar, in order (ID and caption); the two
// pop-ups "ID_EditarE" and "ID_ArquivoE" when comPopups; the bands "Barra1" and "Barra2".
QList<ItemBarra> Esqueleto(std::initializer_list<std::pair<const char*, const char*>> menus, bool comPopups = true);
// The same with the menus most windows have: Arquivo, Editar, Visualizar, Relatórios (captioned
// relatorios: windows put its access key on R or on t), Módulos and Ajuda.
QList<ItemBarra> EsqueletoPadrao(const char* relatorios, bool comPopups = true);

// The bands "Barra1" and "Barra2" in a compact face, the font at 85 %, so that tools showing their
// captions fit the screen; given a padding ("1px 2px"), also no spacing between the tools, each
// padded so, and separators 5 pixels wide.
void CompactaBandas(BarraComandos* barra, const char* padding = nullptr);

// The tools listed in a band or pop-up, each placed with the texts its first row gave; an empty ID
// is a separator.
QList<ItemBarra> Fileira(const char* onde, std::initializer_list<const char*> ids);

} // namespace comum
