<?php
declare(strict_types=1);

require_once __DIR__ . '/ServiceInterface.php';

/**
 * Writes the WSDL 1.1 description (RPC/encoded, SOAP 1.1) of one edition of
 * the interface in ServiceInterface. The address in the file is a
 * placeholder that the router replaces with the URL the service is actually
 * reached at.
 */
final class WsdlWriter
{
    public const PLACEHOLDER_ADDRESS = 'http://localhost/demo/api/soap/mantisconnect.php';
    private const SOAPENC = 'http://schemas.xmlsoap.org/soap/encoding/';

    /** The committed description file of an edition. */
    public static function file(string $edition): string
    {
        return dirname(__DIR__) . ($edition === ServiceInterface::OLDER ? '/mantisconnect-older.wsdl' : '/mantisconnect.wsdl');
    }

    public static function write(string $edition = ServiceInterface::NEWER): string
    {
        $ns = ServiceInterface::NS;
        $out = [];
        $out[] = '<?xml version="1.0" encoding="UTF-8"?>';
        $out[] = '<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"'
            . ' xmlns:xsd="http://www.w3.org/2001/XMLSchema"'
            . ' xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"'
            . ' xmlns:SOAP-ENC="' . self::SOAPENC . '"'
            . ' xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"'
            . ' xmlns:tns="' . $ns . '"'
            . ' targetNamespace="' . $ns . '">';

        $out[] = '<types>';
        $out[] = ' <xsd:schema targetNamespace="' . $ns . '">';
        $out[] = '  <xsd:import namespace="' . self::SOAPENC . '"/>';
        $out[] = '  <xsd:import namespace="http://schemas.xmlsoap.org/wsdl/"/>';
        foreach (ServiceInterface::records($edition) as $record => $members) {
            $required = in_array($record, ServiceInterface::REQUIRED_MEMBER_RECORDS, true);
            $out[] = '  <xsd:complexType name="' . $record . '">';
            $out[] = '   <xsd:sequence>';
            foreach ($members as $member => $type) {
                $out[] = '    <xsd:element name="' . $member . '" type="' . self::qname($type) . '"'
                    . ($required ? '' : ' minOccurs="0"') . '/>';
            }
            $out[] = '   </xsd:sequence>';
            $out[] = '  </xsd:complexType>';
        }
        foreach (ServiceInterface::arrays($edition) as $array => $element) {
            $out[] = '  <xsd:complexType name="' . $array . '">';
            $out[] = '   <xsd:complexContent>';
            $out[] = '    <xsd:restriction base="SOAP-ENC:Array">';
            $out[] = '     <xsd:attribute ref="SOAP-ENC:arrayType" wsdl:arrayType="' . self::qname($element) . '[]"/>';
            $out[] = '    </xsd:restriction>';
            $out[] = '   </xsd:complexContent>';
            $out[] = '  </xsd:complexType>';
        }
        $out[] = ' </xsd:schema>';
        $out[] = '</types>';

        $ops = ServiceInterface::operations($edition);
        foreach ($ops as $op => [$params, $result]) {
            $out[] = '<message name="' . $op . 'Request">';
            foreach ($params as $param => $type) {
                $out[] = ' <part name="' . $param . '" type="' . self::qname($type) . '"/>';
            }
            $out[] = '</message>';
            $out[] = '<message name="' . $op . 'Response">';
            $out[] = ' <part name="return" type="' . self::qname($result) . '"/>';
            $out[] = '</message>';
        }

        $out[] = '<portType name="MantisConnectPortType">';
        foreach ($ops as $op => $_) {
            $out[] = ' <operation name="' . $op . '">';
            $out[] = '  <input message="tns:' . $op . 'Request"/>';
            $out[] = '  <output message="tns:' . $op . 'Response"/>';
            $out[] = ' </operation>';
        }
        $out[] = '</portType>';

        $body = '<soap:body use="encoded" namespace="' . $ns . '" encodingStyle="' . self::SOAPENC . '"/>';
        $out[] = '<binding name="MantisConnectBinding" type="tns:MantisConnectPortType">';
        $out[] = ' <soap:binding style="rpc" transport="http://schemas.xmlsoap.org/soap/http"/>';
        foreach ($ops as $op => $_) {
            $out[] = ' <operation name="' . $op . '">';
            $out[] = '  <soap:operation soapAction="' . ServiceInterface::SOAP_ACTION_BASE . $op . '" style="rpc"/>';
            $out[] = '  <input>' . $body . '</input>';
            $out[] = '  <output>' . $body . '</output>';
            $out[] = ' </operation>';
        }
        $out[] = '</binding>';

        $out[] = '<service name="MantisConnect">';
        $out[] = ' <port name="MantisConnectPort" binding="tns:MantisConnectBinding">';
        $out[] = '  <soap:address location="' . self::PLACEHOLDER_ADDRESS . '"/>';
        $out[] = ' </port>';
        $out[] = '</service>';
        $out[] = '</definitions>';
        return implode("\n", $out) . "\n";
    }

    /** The description with its port address pointing at $endpoint. */
    public static function withAddress(string $wsdl, string $endpoint): string
    {
        $attr = 'location="' . htmlspecialchars($endpoint, ENT_QUOTES | ENT_XML1) . '"';
        return (string)preg_replace('/(<soap:address\s+)location="[^"]*"/', '$1' . $attr, $wsdl, 1);
    }

    private static function qname(string $type): string
    {
        return (in_array($type, ServiceInterface::XSD_TYPES, true) ? 'xsd:' : 'tns:') . $type;
    }
}
