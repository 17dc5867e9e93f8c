/*
 * Builds the rows of a main window's commands as flat lists of ItemBarra, each tool or separator
 * naming the menu or band it belongs to, for a window to join into one table. Esqueleto gives the
 * frame, ItensModulos and ItensAjuda fill two of its menus, and Fileira fills a band or pop-up.
 * These only return lists and keep no state. CompactaBandas instead works on a bar already built,
 * finding its bands by the names Esqueleto gives them.
 */
#include "MenusPadrao.h"
#include <QToolBar>

namespace comum {

namespace {

// Every '&' goes, not just the first: "Contas à Pagar e &Receber" becomes "Contas à Pagar e
// Receber".
QString SemAtalho(const char* legenda) {
    return QString::fromUtf8(legenda).remove(QLatin1Char('&'));
}

// Encerra ends in the default branch as Nenhuma does, since its text exists only in the module
// table; ItensModulos picks it before calling here, and a help menu given Encerra gets no tips
// from this function.
QString DicaDe(Dica dicas, const char* legenda, const char* status) {
    switch (dicas) {
    case Dica::Legenda:
        return SemAtalho(legenda);
    case Dica::Status:
        return QString::fromUtf8(status);
    default:
        return {};
    }
}

} // namespace

QList<ItemBarra> ItensModulos(const char* onde, Dica dicas) {
    struct Modulo {
        const char *id, *legenda, *encerra, *status;
    };
    // The row order is the menu order, so a row must not be moved to put the numbers in sequence.
    // An empty third text means no tip under Dica::Encerra.
    static const Modulo modulos[] = {
        {"ID_Modulo1", "Duvavoza de &Pessoas", "Encerra este módulo e roda o Duvavoza de Pessoas",
         "Encerrar este módulo e iniciar o Duvavoza de Pessoas"},
        {"ID_Modulo2", "&Duvavoza de Contas", "Encerra este módulo e inicia o Duvavoza de Contas",
         "Encerrar este módulo e iniciar o Duvavoza de Contas"},
        {"ID_Modulo4", "Contas à Pagar e &Receber", "Encerra este módulo e inicia o Contas à Pagar e Receber",
         "Encerrar este módulo e iniciar o Contas à Pagar e Receber"},
        {"ID_Modulo5", "R&elatório de Produção", "Encerra este módulo e inicia o Relatório de Produção",
         "Encerrar este módulo e iniciar o Relatório de Produção"},
        {"ID_Modulo6", "Duvavoza &de Produtos", "Encerra este módulo e inicia o Duvavoza de Produtos",
         "Encerrar este módulo e iniciar o Duvavoza de Produtos"},
        {"ID_Modulo7", "&Traços de Concreto", "Encerra este módulo e inicia o Duvavoza de Traços",
         "Encerrar este módulo e iniciar o Traços de Concreto"},
        {"ID_Modulo8", "&Orçamentos e Rezove", "Encerra este módulo e inicia Orçamentos e Rezove",
         "Encerrar este módulo e iniciar o Orçamento e Rezove"},
        {"ID_Modulo3", "Controle &Bancário", "Encerra este módulo e inicia o Controle Bancário",
         "Encerrar este módulo e iniciar o Controle Bancário"},
        {"ID_Modulo9", "&Livro Caixa", "", "Encerrar este módulo e iniciar o Livro Caixa"},
        {"ID_Modulo10", "Controle &Duzerarivuza", "", "Encerrar este módulo e iniciar o Controle do Duzerarivuza"},
    };
    QList<ItemBarra> t;
    for (const Modulo& m : modulos) {
        ItemBarra i = ItemBarra::comando(m.id, onde, m.legenda, "", m.status);
        i.dica = dicas == Dica::Encerra ? QString::fromUtf8(m.encerra) : DicaDe(dicas, m.legenda, m.status);
        t << i;
    }
    return t;
}

QList<ItemBarra> ItensAjuda(const MenuAjuda& menu) {
    struct Linha {
        const char *id, *legenda, *status;
    };
    // Not static, unlike the module table: some rows point to the caller's texts, and a static
    // table would keep those of the first call.
    const Linha linhas[] = {
        {"ID_AjudadoPrograma", "Tópicos da &Ajuda", "Fornece ajuda do programa"},
        {"ID_ConteúdoeÍndice", "&Conteúdo e Índice", "Ajuda - Conteúdo e Índice"},
        {"ID_Oqueéisto?", "&O que é isto?", "Ajuda local"},
        {menu.idVersao, menu.versao, "Como checar se existe nova versão do módulo"},
        {menu.idComentario, menu.comentario, "Para enviar um comentário, sugestão, critíca"},
        {"ID_SobreoPrograma", menu.sobre, "Fornece dados sobre o programa"},
    };
    QList<ItemBarra> t;
    for (size_t k = 0; k < std::size(linhas); ++k) {
        // With the defaults, separators come before k = 1, 3 and 5, giving nine rows in groups of
        // one, two, two and one tools. Without linhaAposTopicos the first three tools stand
        // together and the rows are eight.
        if ((k == 1 && menu.linhaAposTopicos) || k == 3 || (k == 5 && menu.linhaAntesSobre))
            t << ItemBarra::separador(menu.onde);
        const Linha& l = linhas[k];
        ItemBarra i = ItemBarra::comando(l.id, menu.onde, l.legenda, menu.proprias[k], l.status);
        // An empty own tip counts as not given, so a tool cannot be left without a tip this way
        // while dicas is Legenda or Status.
        if (i.dica.isEmpty()) i.dica = DicaDe(menu.dicas, l.legenda, l.status);
        t << i;
    }
    return t;
}

QList<ItemBarra> Esqueleto(std::initializer_list<std::pair<const char*, const char*>> menus, bool comPopups) {
    QList<ItemBarra> t;
    for (const auto& [id, legenda] : menus)
        t << ItemBarra::menu(id, legenda);
    if (comPopups)
        t << ItemBarra::menu("ID_EditarE", "EditarE", BarraComandos::Popup)
          << ItemBarra::menu("ID_ArquivoE", "ArquivoE", BarraComandos::Popup);
    t << ItemBarra::barra("Barra1") << ItemBarra::barra("Barra2");
    return t;
}

QList<ItemBarra> EsqueletoPadrao(const char* relatorios, bool comPopups) {
    return Esqueleto({{"ID_Arquivo", "&Arquivo"},
                      {"ID_Editar", "&Editar"},
                      {"ID_Visualizar", "&Visualizar"},
                      {"ID_Relatórios", relatorios},
                      {"ID_Módulos", "&Módulos"},
                      {"ID_Ajuda", "Aj&uda"}},
                     comPopups);
}

// The factor applies to the font the band has now, so call it once for each bar: 10 points become
// 8.5, and a second call would make them 7.225. A band the bar lacks is passed over. With a
// padding, the style sheet replaces one set on the band before.
void CompactaBandas(BarraComandos* barra, const char* padding) {
    for (const char* nome : {"Barra1", "Barra2"}) {
        if (QToolBar* banda = barra->Barra(QString::fromLatin1(nome))) {
            QFont f = banda->font();
            f.setPointSizeF(f.pointSizeF() * 0.85);
            banda->setFont(f);
            if (padding)
                banda->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolBar::separator { width: 5px; } "
                                                    "QToolButton { padding: %1; margin: 0px; }")
                                         .arg(QLatin1String(padding)));
        }
    }
}

// The first character decides, so an ID may be empty but not null: {"ID_Gravar", "",
// "ID_Cancelar"} gives a tool, a separator and a tool.
QList<ItemBarra> Fileira(const char* onde, std::initializer_list<const char*> ids) {
    QList<ItemBarra> t;
    for (const char* id : ids)
        t << (*id ? ItemBarra::comando(id, onde) : ItemBarra::separador(onde));
    return t;
}

} // namespace comum
