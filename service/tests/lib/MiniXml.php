<?php
declare(strict_types=1);

/**
 * A small namespace-aware XML reader for the tests (the service's PHP has no
 * DOM extension). Handles what SOAP messages and the WSDL contain: the XML
 * declaration, comments, elements, attributes, text, the five predefined
 * entities and numeric character references. Not a validating parser.
 */
final class XmlNode
{
    /** @var list<XmlNode> */
    public array $children = [];
    public string $text = '';

    /**
     * @param array<string, string> $attrs attributes by qualified name as written
     * @param array<string, string> $scope prefix => namespace URI in force here ('' for the default)
     */
    public function __construct(
        public string $ns,
        public string $name,
        public array $attrs,
        public array $scope,
    ) {
    }

    /** Attribute value by namespace URI and local name (or by plain name when $ns is ''). */
    public function attr(string $ns, string $local): ?string
    {
        foreach ($this->attrs as $qname => $value) {
            [$prefix, $name] = str_contains($qname, ':') ? explode(':', $qname, 2) : ['', $qname];
            $uri = $prefix === '' ? '' : ($this->scope[$prefix] ?? '');
            if ($name === $local && $uri === $ns) {
                return $value;
            }
        }
        return null;
    }

    /** Resolves a QName written in an attribute value (like xsi:type) to "{uri}local". */
    public function resolve(string $qname): string
    {
        [$prefix, $name] = str_contains($qname, ':') ? explode(':', $qname, 2) : ['', $qname];
        return '{' . ($this->scope[$prefix] ?? '') . '}' . $name;
    }

    /** Child elements with this local name ('*' for all). */
    public function all(string $local = '*'): array
    {
        return array_values(array_filter($this->children, fn (XmlNode $c) => $local === '*' || $c->name === $local));
    }

    /** First descendant along a path of local names ("Body/Fault/faultstring"), or null. */
    public function find(string $path): ?XmlNode
    {
        $node = $this;
        foreach (explode('/', $path) as $step) {
            $next = $node->all($step)[0] ?? null;
            if ($next === null) {
                return null;
            }
            $node = $next;
        }
        return $node;
    }

    /** All elements in the subtree (this one included). */
    public function descendants(): array
    {
        $out = [$this];
        foreach ($this->children as $c) {
            array_push($out, ...$c->descendants());
        }
        return $out;
    }
}

final class MiniXml
{
    public static function parse(string $xml): XmlNode
    {
        $xml = preg_replace('/<\?xml.*?\?>|<!--.*?-->/s', '', $xml) ?? '';
        $root = new XmlNode('', '#document', [], ['xml' => 'http://www.w3.org/XML/1998/namespace']);
        $stack = [$root];
        $tokens = preg_split('/(<[^>]*>)/', $xml, -1, PREG_SPLIT_DELIM_CAPTURE | PREG_SPLIT_NO_EMPTY) ?: [];
        foreach ($tokens as $tok) {
            $top = end($stack);
            if ($tok[0] !== '<') {
                $top->text .= self::decode($tok);
                continue;
            }
            if ($tok[1] === '/') {
                if (count($stack) < 2 || end($stack)->name !== self::local(trim(substr($tok, 2, -1)))) {
                    throw new RuntimeException('mismatched end tag ' . $tok);
                }
                array_pop($stack);
                continue;
            }
            $selfClosing = str_ends_with($tok, '/>');
            $inner = trim(substr($tok, 1, $selfClosing ? -2 : -1));
            if (!preg_match('/^([^\s]+)(.*)$/s', $inner, $m)) {
                throw new RuntimeException('bad tag ' . $tok);
            }
            preg_match_all('/([^\s=]+)\s*=\s*("([^"]*)"|\'([^\']*)\')/', $m[2], $am, PREG_SET_ORDER);
            $attrs = [];
            $scope = $top->scope;
            foreach ($am as $a) {
                $value = self::decode($a[3] !== '' || !isset($a[4]) ? $a[3] : $a[4]);
                if ($a[1] === 'xmlns') {
                    $scope[''] = $value;
                } elseif (str_starts_with($a[1], 'xmlns:')) {
                    $scope[substr($a[1], 6)] = $value;
                } else {
                    $attrs[$a[1]] = $value;
                }
            }
            $prefix = str_contains($m[1], ':') ? explode(':', $m[1], 2)[0] : '';
            $node = new XmlNode($scope[$prefix] ?? '', self::local($m[1]), $attrs, $scope);
            $top->children[] = $node;
            if (!$selfClosing) {
                $stack[] = $node;
            }
        }
        if (count($stack) !== 1 || count($root->children) !== 1) {
            throw new RuntimeException('not a single well-formed document');
        }
        return $root->children[0];
    }

    private static function local(string $qname): string
    {
        return str_contains($qname, ':') ? explode(':', $qname, 2)[1] : $qname;
    }

    private static function decode(string $text): string
    {
        return html_entity_decode($text, ENT_QUOTES | ENT_XML1, 'UTF-8');
    }
}
