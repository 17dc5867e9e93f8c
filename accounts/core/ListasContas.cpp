#include "ListasContas.h"
#include "PlanoContas.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/SqlFuncoes.h"

namespace contas {

namespace {

bool NivelDeLista(int nivel) {
    return nivel >= 1 && nivel < NiveisConta;
}

QString ColunaNome(int nivel) {
    return TabelaNivel(nivel) + QStringLiteral(".Nome");
}

QString ColunaCodigo(int nivel) {
    return TabelaNivel(nivel) + QStringLiteral(".Codigo");
}

// The row's own link to its parent: it still tells the parent apart when the parent row is gone.
QString ColunaLigacao(int nivel) {
    return TabelaNivel(nivel) + QLatin1Char('.') + ColunaPai(nivel);
}

} // namespace

comum::FonteCursor FonteListaNivel(int nivel) {
    comum::FonteCursor f;
    if (!NivelDeLista(nivel)) return f;
    f.tabela = TabelaNivel(nivel);
    f.de = f.tabela;
    for (int k = nivel - 1; k >= 0; --k)
        f.de += QStringLiteral(" LEFT JOIN %1 ON %2 = %3").arg(TabelaNivel(k), ColunaCodigo(k), ColunaLigacao(k + 1));
    // Each name is followed by the code of its row, read through the link of the level below so
    // that the rows under one missing parent stay together too.
    QStringList ordem;
    for (int k = 0; k < nivel; ++k)
        ordem << ColunaNome(k) << ColunaLigacao(k + 1);
    ordem << ColunaNome(nivel) << ColunaCodigo(nivel);
    f.ordem = ordem.join(QStringLiteral(", "));
    return f;
}

QList<comum::ListaNomeada> ListasContas() {
    QList<comum::ListaNomeada> r;
    for (int nivel = 0; nivel < NiveisConta; ++nivel)
        if (NivelDeLista(nivel)) r.append({TabelaNivel(nivel), FonteListaNivel(nivel)});
    return r;
}

QString TextoListaNivel(int nivel) {
    const comum::FonteCursor f = FonteListaNivel(nivel);
    if (f.tabela.isEmpty()) return {};
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3;").arg(f.colunas, f.de, f.ordem);
}

int PosicionaNoCodigo(comum::Cursor& lista, int nivel, qint64 codigo) {
    if (!NivelDeLista(nivel) || lista.RecordCount() == 0) return 0;
    if (!lista.FindFirst(ColunaCodigo(nivel) + QStringLiteral(" = ?"), {codigo})) return 0;
    return lista.AbsolutePosition() + 1;
}

int ReconstroiLista(comum::Cursor& lista, int nivel, qint64 CodigoAchado) {
    lista.Requery();
    if (lista.RecordCount() == 0) return 0;
    if (CodigoAchado != 0)
        if (const int p = PosicionaNoCodigo(lista, nivel, CodigoAchado)) return p;
    lista.MoveFirst();
    return 1;
}

qint64 CodigoDaLinha(const comum::Cursor& lista, int nivel) {
    return lista.inteiro(ColunaCodigo(nivel));
}

QStringList NomesDaLinha(const comum::Cursor& lista, int nivel) {
    QStringList nomes;
    if (lista.BOF() || lista.EOF()) return nomes;
    for (int k = 0; k <= nivel && k < NiveisConta; ++k) {
        if (lista.nulo(ColunaNome(k))) break;
        nomes << lista.texto(ColunaNome(k));
    }
    return nomes;
}

int MovendoLista(comum::Cursor& lista, int nivel, int botao) {
    const int total = lista.RecordCount();
    if (total <= 1 || !NivelDeLista(nivel)) return lista.AbsolutePosition() + 1;
    if (lista.AbsolutePosition() < 0) {
        // No current row (it was deleted): the moves toward the start begin at the first row.
        if (botao <= MovePaiAnterior)
            lista.MoveFirst();
        else
            lista.MoveLast();
        return lista.AbsolutePosition() + 1;
    }
    // The parent moves compare the parent's name as the database compares text (letter case
    // ignored); a missing parent (orphans) is a name of its own.
    const QString nomePai = ColunaNome(nivel - 1);
    switch (botao) {
    case MovePrimeiro:
        lista.MoveFirst();
        break;
    case MoveAnterior:
        lista.MovePrevious();
        if (lista.BOF()) lista.MoveFirst();
        break;
    case MovePaiAnterior:
    case MoveProximoPai: {
        const bool semPai = lista.nulo(nomePai);
        const QString pai = lista.texto(nomePai);
        const auto outroPai = [&](const comum::Cursor& c) {
            if (c.nulo(nomePai)) return !semPai;
            return semPai || comum::ComparaPTBR(c.texto(nomePai), pai) != 0;
        };
        if (botao == MovePaiAnterior) {
            if (!lista.FindPrevious(outroPai)) lista.MoveFirst();
        } else {
            if (!lista.FindNext(outroPai)) lista.MoveLast();
        }
        break;
    }
    case MoveProximo:
        lista.MoveNext();
        if (lista.EOF()) lista.MoveLast();
        break;
    case MoveUltimo:
        lista.MoveLast();
        break;
    default:
        break;
    }
    return lista.AbsolutePosition() + 1;
}

namespace {

// The messages of a level not found while filling the list below it.
Aviso NaoEncontrado(int nivel) {
    static const char* const textos[] = {"Categoria não encontrada", "Depto. não encontrado", "Grupo não encontrado",
                                         "Conta não encontrada"};
    const QString t = QString::fromUtf8(textos[nivel]);
    return Aviso{t, t, comum::vb::Information};
}

// The codes of textos[0..ate], each found under the one before; the first level not found, or -1.
struct Cadeia {
    qint64 codigo = 0; // of level ate when every level was found
    int faltando = -1;
};
Cadeia Resolve(comum::BancoDados& banco, const QStringList& textos, int ate, bool apara) {
    Cadeia c;
    for (int k = 0; k <= ate; ++k) {
        const QString nome = k < textos.size() ? textos[k] : QString();
        const std::optional<qint64> achado = AchaConta(banco, k, apara ? nome.trimmed() : nome, c.codigo);
        if (!achado) {
            c.faltando = k;
            c.codigo = 0;
            return c;
        }
        c.codigo = *achado;
    }
    return c;
}

ListaSeletor Filhos(comum::BancoDados& banco, int nivel, qint64 pai) {
    ListaSeletor l;
    l.Muda = true;
    l.CodigoPai = pai;
    for (const ContaNivel& c : FilhosDe(banco, nivel, pai))
        l.Nomes << c.Nome;
    return l;
}

ListaSeletor ListaAbaixo(comum::BancoDados& banco, int n, const QStringList& textos, bool avisa) {
    if (n < 1 || n >= NiveisConta) return {};
    const Cadeia c = Resolve(banco, textos, n - 1, true);
    if (c.faltando >= 0) {
        ListaSeletor l;
        if (avisa) l.Mensagem = NaoEncontrado(c.faltando);
        return l;
    }
    return Filhos(banco, n, c.codigo);
}

} // namespace

ListaSeletor NomesCategorias(comum::BancoDados& banco) {
    return Filhos(banco, 0, 0);
}

ListaSeletor PreencherCombo(comum::BancoDados& banco, int n, const QStringList& textos) {
    if (n == 0) return NomesCategorias(banco);
    return ListaAbaixo(banco, n, textos, true);
}

ListaSeletor PreencherTexto(comum::BancoDados& banco, int L, const QStringList& textos) {
    if (L < 1 || L > 3) return {};
    return ListaAbaixo(banco, L, textos, false);
}

ModoProduto ModoDoGrupo(const QString& setor, const QString& grupo) {
    ModoProduto m;
    if (setor != QStringLiteral("Despesas Fornecedores")) return m;
    if (grupo == QStringLiteral("Fornecedores Insumos")) {
        m.GrupoProduto = true;
        m.GrupoInsumo = true;
    } else if (grupo == QStringLiteral("Fornecedores Produtos")) {
        m.GrupoProduto = true;
    }
    return m;
}

EscolhaSeletor EscolhendoNoSeletor(comum::BancoDados& banco, int k, const QStringList& textos, bool editando) {
    EscolhaSeletor e;
    if (!editando || k < 0 || k > 3) return e;
    e.Age = true;
    e.Limpa = k + 1;
    // Told afresh by the pickers on every choice, so a mode left by an earlier edit never applies.
    e.Modo = ModoDoGrupo(textos.value(1), textos.value(2));
    if (e.Modo.GrupoProduto && k == 2) {
        e.Lista.Muda = true;
        e.Lista.Nomes = TodasAsLinhas(banco, e.Modo.GrupoInsumo);
        return e;
    }
    if (e.Modo.GrupoProduto && k == 3) {
        const ProdutosDaLinha p = PreencherProdutos(banco, e.Modo.GrupoInsumo, textos.value(3));
        e.Lista.Muda = p.Preenche;
        e.Lista.Nomes = p.Nomes;
        e.Lista.Mensagem = p.Mensagem;
        return e;
    }
    const Cadeia c = Resolve(banco, textos, k, false);
    if (c.faltando >= 0) {
        if (c.faltando == 0 && k == 0)
            e.Lista.Mensagem = Aviso{QStringLiteral("CodigoProcurado não encontrado"), QString(), comum::vb::OKOnly};
        return e;
    }
    e.Lista = Filhos(banco, k + 1, c.codigo);
    return e;
}

} // namespace contas
