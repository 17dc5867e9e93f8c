#include "RelAlmox.h"
#include "core/Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "reports/OrientacaoPapel.h"
#include <QColor>
#include <QDate>
#include <QVariant>

namespace almox {

namespace {

const QColor Cinza(224, 224, 224);
constexpr double LarguraLayout = 9921;
constexpr double AlturaLinha = 255;

// Each tool with its lending rows; the lending code tells a tool never lent from a lending whose
// employee row is gone.
const char* const SqlBase =
    "SELECT AlmoBens.Nome AS NomeBem, AlmoBens.CodigoPatrimonio, AlmoEntr.Codigo AS CodigoEntr, "
    "AlmoFunc.Nome AS NomeFunc, AlmoEntr.DataEmprestimo, AlmoEntr.DataRetorno "
    "FROM (AlmoBens LEFT JOIN AlmoEntr ON AlmoEntr.CodigoBens = AlmoBens.Codigo) "
    "LEFT JOIN AlmoFunc ON AlmoFunc.Codigo = AlmoEntr.CodigoFunc ";
// Each list in the order of its view: tools of one name and asset number (several may have none)
// by tool and then lending in the all-tools list, by lending in the in-use one.
const char* const OrdemTodos = "ORDER BY AlmoBens.Nome, AlmoBens.CodigoPatrimonio, AlmoBens.Codigo, AlmoEntr.Codigo;";
const char* const OrdemEmUso = "ORDER BY AlmoBens.Nome, AlmoBens.CodigoPatrimonio, AlmoEntr.Codigo;";
const char* const SoEmUso = "WHERE AlmoEntr.DataRetorno IS NULL AND AlmoEntr.CodigoBens > 0 ";

QString Data(const QVariant& v) {
    const QDate d = comum::DataDoBanco(v);
    return d.isValid() ? comum::Format(d, QStringLiteral("dd-mm-yyyy")) : QString();
}

// A backslash in a name would open a level of the contents of its own.
QString NivelDoIndice(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

} // namespace

RelAlmox::RelAlmox(comum::BancoDados& banco, const QString& caminhoLogo, bool todos)
    : todos_(todos), caminhoLogo_(caminhoLogo),
      sql_(QString::fromLatin1(SqlBase) +
           (todos ? QString::fromLatin1(OrdemTodos) : QString::fromLatin1(SoEmUso) + QString::fromLatin1(OrdemEmUso))) {
    Caption = todos ? QStringLiteral("Relação de Todos Patrimônios") : QStringLiteral("Relação de Ferramentas em Uso");
    defineFonteSql(banco, sql_);

    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 1140;
    cab.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    cab.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570});
    comum::Controle& titulo =
        Texto(cab.rotulo(QStringLiteral("Label8"), {5025, 135, 4395, 285},
                         todos ? QStringLiteral("Todos os Patrimônios") : QStringLiteral("Ferramentas em Uso")),
              12, true, comum::Alinhamento::Centro);
    titulo.vertical = comum::AlinhamentoVertical::Meio;
    Texto(cab.rotulo(QStringLiteral("DiaDaImpressao"), {4530, 585, 5385, 255}), 9, false, comum::Alinhamento::Centro);

    // The column headings, again on every page the list runs on to.
    comum::Secao& cabeca = adicionaGrupo(QStringLiteral("CabecaSup"), {}, 285, QStringLiteral("CabecaInf"), 360);
    cabeca.fundo = Cinza;
    cabeca.repeteEmCadaPagina = true;
    cabeca.mantemComDetalhe = true;
    const struct {
        const char* nome;
        double x, largura;
        const char* texto;
    } titulos[] = {{"Label49", 0, 3402, "Nome do Patrimônio"},
                   {"Label50", 3402, 3685, "Nome do Usuário"},
                   {"Label52", 7087, 1417, "Data Retirada"},
                   {"Label51", 8504, 1417, "Data Entrega"}};
    for (const auto& t : titulos) {
        comum::Controle& c = Texto(
            cabeca.rotulo(QString::fromLatin1(t.nome), {t.x, 15, t.largura, AlturaLinha}, QString::fromUtf8(t.texto)),
            9, true);
        c.fundo = Cinza;
    }

    // A long name wraps and its line grows rather than losing its end at the next column.
    comum::Secao& det = detalhe();
    det.altura = 285;
    const struct {
        const char* nome;
        double x, largura;
        bool quebra;
    } campos[] = {{"Bem", 0, 3402, true},
                  {"Funcionario", 3405, 3690, true},
                  {"Retirada", 7080, 1425, false},
                  {"Entrega", 8505, 1410, false}};
    for (const auto& c : campos) {
        comum::Controle& r = Texto(det.rotulo(QString::fromLatin1(c.nome), {c.x, 15, c.largura - 60, AlturaLinha}), 9);
        r.quebraLinhas = c.quebra;
        r.podeCrescer = c.quebra;
    }

    comum::Secao& rodape = rodapePagina();
    rodape.altura = 400;
    Texto(rodape.rotulo(QStringLiteral("NumPagina"), {7909, 28, 1134, 284}, QStringLiteral("Página")), 9);
    // The boxes of the page number, "de" and the page count overlap: the number keeps to the left of
    // its box and the count to the right of its own, so "de" stands clear between them.
    Texto(rodape.numeroPagina(QStringLiteral("Np"), {8816, 28, 538, 284}), 9);
    Texto(rodape.rotulo(QStringLiteral("Label48"), {9269, 28, 482, 284}, QStringLiteral("de")), 9);
    Texto(rodape.totalPaginas(QStringLiteral("Pc"), {9383, 28, 538, 284}), 9, comum::Alinhamento::Direita);
}

void RelAlmox::ReportStart() {
    primeiraBusca_ = true;
    perguntaOrientacao();
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao = comum::OrientacaoDaImpressora();
    // The 9921-twip layout beside a left margin of an inch fits the A4 width.
    p.margemEsquerda = 1440;
    p.margemSuperior = 650;
    p.margemDireita = 0;
    p.margemInferior = 650;
    p.larguraImpressao = LarguraLayout;
    // A missing logo leaves its box empty.
    if (!caminhoLogo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
}

void RelAlmox::FetchData(bool& eof) {
    comum::Relatorio::FetchData(eof);
    const bool primeira = primeiraBusca_;
    primeiraBusca_ = false;
    if (eof) {
        if (primeira)
            comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::OKOnly | comum::vb::Information,
                          QStringLiteral("Sem Registros"));
        return;
    }
    indice_ = campo(QStringLiteral("NomeBem")).toString();
    controle(QStringLiteral("Bem")).texto = indice_;
    QString funcionario = campo(QStringLiteral("NomeFunc")).toString();
    // In the warehouse: no lending row at all. A lending whose employee row is gone names nobody.
    if (todos_ && campo(QStringLiteral("CodigoEntr")).isNull()) funcionario = NomeAlmoxarifado();
    controle(QStringLiteral("Funcionario")).texto = funcionario;
    controle(QStringLiteral("Retirada")).texto = Data(campo(QStringLiteral("DataEmprestimo")));
    controle(QStringLiteral("Entrega")).texto = todos_ ? Data(campo(QStringLiteral("DataRetorno"))) : QString();
}

void RelAlmox::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina)
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
}

void RelAlmox::AfterPrint(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::Detalhe) adicionaMarcador(NivelDoIndice(indice_));
}

RelFerramentas::RelFerramentas(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelAlmox(banco, caminhoLogo, false) {}

RelPatrimonioTodos::RelPatrimonioTodos(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelAlmox(banco, caminhoLogo, true) {}

std::function<std::unique_ptr<comum::Relatorio>(int)> RelatoriosAlmox(comum::BancoDados& banco,
                                                                      const QString& caminhoLogo) {
    comum::BancoDados* b = &banco;
    return [b, caminhoLogo](int Numero) -> std::unique_ptr<comum::Relatorio> {
        switch (Numero) {
        case 1:
            return std::make_unique<RelFerramentas>(*b, caminhoLogo);
        case 2:
            return std::make_unique<RelPatrimonioTodos>(*b, caminhoLogo);
        default:
            return nullptr;
        }
    };
}

} // namespace almox
